// A private desktop for end-to-end tests and benchmarks: a virtual X server and a sound
// server whose only output is a null sink, both started and stopped by us.
#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QVector>

#include <memory>

namespace e2e {

// Runs a command to its end; returns its standard output.
QString run(const QString& program, const QStringList& args, const QProcessEnvironment& env,
            int timeoutMs = 10000, int* exitCode = nullptr);

class Desktop {
public:
    ~Desktop();
    bool start(QString* why);
    void stop();
    QProcessEnvironment env() const { return env_; }
    QString sink() const { return QStringLiteral("cantrello_e2e"); }
    QString xdotool(const QStringList& args) const;
    QImage screenshot(const QString& keepAs) const;
    // the newest visible window of that name, of process `pid` when given
    bool waitForWindow(const QString& name, QString* id, int timeoutMs = 10000,
                       qint64 pid = 0) const;
    bool windowGone(const QString& name) const;
    QRect geometry(const QString& windowId) const;

private:
    QTemporaryDir runtime_;
    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> pulse_;
    QProcessEnvironment env_;
};

// Records the null sink's monitor as 16-bit samples, channels mixed to mono.
class Recorder {
public:
    explicit Recorder(const Desktop& desktop);
    ~Recorder();
    bool start();
    QVector<qint16> stop(int* rate);

private:
    const Desktop& desktop_;
    QString path_;
    std::unique_ptr<QProcess> process_;
};

// The loudness of a sound in 20 ms steps, for telling cues apart.
QVector<double> envelope(const QVector<qint16>& samples, int rate);
// How well `cue` matches the loudest stretch of `recording`: the best
// normalised correlation of their envelopes over all offsets (1 is a perfect match).
double bestMatch(const QVector<double>& recording, const QVector<double>& cue);
int peak(const QVector<qint16>& samples);

} // namespace e2e
