// SPDX-License-Identifier: GPL-3.0-or-later
// How often a process has woken, as Linux counts it: the voluntary context
// switches of all its threads, each the end of a wait (a sound server mixes,
// and a game's libraries wait, on threads other than the main one). A thread
// preempted on a busy machine is not counted: that is the machine's load, not
// the program waking. And how many threads it has. For tests and benchmarks;
// Qt Core only.
#pragma once

#include <QDir>
#include <QFile>

namespace e2e {

// -1 when there is no such process.
inline long wakeUps(qint64 pid)
{
    QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    if (pid <= 0 || !tasks.exists())
        return -1;
    long n = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(task + "/status"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches"))
                n += line.mid(line.indexOf(':') + 1).trimmed().toLong();
    }
    return n;
}

// -1 when there is no such process.
inline int threadCount(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    if (pid <= 0 || !tasks.exists())
        return -1;
    return int(tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace e2e
