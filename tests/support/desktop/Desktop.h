// SPDX-License-Identifier: GPL-3.0-or-later
// A private desktop for end-to-end tests and benchmarks: a virtual X server, a
// session bus and a sound server whose only output is a null sink, each
// started when asked for and all stopped by us. The sound server is
// PulseAudio, or PipeWire with its PulseAudio server and WirePlumber; either
// suspends the sink after 5 s without a stream, as a desktop's does. The
// Python tests get the same desktop, under the same isolation policy (see
// prepare()), from the private_desktop program.
#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QTemporaryDir>
#include <QVector>

#include <functional>
#include <memory>

namespace e2e {

// Asks `ready` until it says yes, for at most `timeoutMs`; whether it did.
bool waitUntil(const std::function<bool()>& ready, int timeoutMs);
// Ends a process we started: politely, then for sure after `graceMs`.
void terminate(std::unique_ptr<QProcess>& process, int graceMs = 3000);

// Runs a command to its end; returns its standard output.
QString run(const QString& program, const QStringList& args, const QProcessEnvironment& env,
            int timeoutMs = 10000, int* exitCode = nullptr);

enum class SoundServer { PulseAudio, PipeWire };

class Desktop {
public:
    ~Desktop();
    // Both servers.
    bool start(QString* why, SoundServer server = SoundServer::PulseAudio);
    // The X server alone, its one screen `screen` pixels large; the sound
    // server can come later.
    static constexpr QSize defaultScreen{1024, 768};
    bool startDisplay(QString* why, QSize screen = defaultScreen);
    // A D-Bus session bus for the desktop's clients, named in env().
    bool startSessionBus(QString* why);
    // The sound server alone, for tests that need no display, or again after
    // killSound(). PULSE_SERVER in env() names it, so that a test can point
    // itself at it.
    bool startSound(QString* why, SoundServer server = SoundServer::PulseAudio);
    // Ends the sound server at once, as a crash would.
    void killSound();
    // Stops the sound server's processes where they are (SIGSTOP), as a
    // server hangs: its sockets stay open and its clients' requests go
    // unanswered. They go on at thawSound(), killSound() or stop(), and at
    // the latest after `atMostSeconds` whatever becomes of the test, even a
    // test killed meanwhile. Whether all of them had stopped.
    bool freezeSound(int atMostSeconds = 60);
    void thawSound();
    void stop();
    QList<qint64> soundServerPids() const;
    // Our sink's state as the sound server tells it: "RUNNING", "IDLE" or
    // "SUSPENDED"; and how many playback streams the server holds.
    QString sinkState() const;
    int playbackStreams() const;
    QProcessEnvironment env() const { return env_; }
    QString sink() const { return QStringLiteral("cantrello_e2e"); }
    // Private to the desktop, as XDG_RUNTIME_DIR in env() names it.
    QString runtimeDir() const;
    QString xdotool(const QStringList& args) const;
    // types the keys ("F1", "alt+g") on the X server, `delayMs` apart, with
    // no modifier but those named (xkeys.cpp says why not xdotool)
    void keys(const QStringList& keys, int delayMs = 80) const;
    QImage screenshot(const QString& keepAs) const;
    // the newest visible window of that name, of process `pid` when given
    bool waitForWindow(const QString& name, QString* id, int timeoutMs = 10000,
                       qint64 pid = 0) const;
    QRect geometry(const QString& windowId) const;
    // the window's title as the toolkit wrote it (_NET_WM_NAME, UTF-8)
    QString title(const QString& windowId) const;

private:
    void prepare();

    QTemporaryDir runtime_;
    bool launch(std::unique_ptr<QProcess>& process, const QString& program,
                const QStringList& args, QString* why);

    std::unique_ptr<QProcess> xvfb_;
    std::vector<std::unique_ptr<QProcess>> sound_; // last started, first ended
    QList<qint64> frozen_;
    std::unique_ptr<QProcess> thawer_; // lets a frozen server go at the latest
    std::unique_ptr<QProcess> bus_; // the sound servers' own
    QString busAddress_;
    std::unique_ptr<QProcess> session_; // the clients' session bus
    QProcessEnvironment env_;
};

// Records the null sink's monitor as 16-bit samples, channels mixed to mono.
class Recorder {
public:
    explicit Recorder(const Desktop& desktop);
    ~Recorder();
    bool start();
    // Starts, and waits until the sink has been quiet for `quietSeconds`, so
    // that whatever played before has run out; the recording then begins
    // there. False if it never went quiet within `deadlineMs`.
    bool startAfterQuiet(double quietSeconds = 0.3, int deadlineMs = 30000);
    QVector<qint16> stop(int* rate);
    // What it has recorded so far, while it goes on recording.
    QVector<qint16> sofar(int* rate) const;
    // Waits until the recording holds `seconds` of sound after its first
    // loud sample (see onset() in Timbre.h), for at most `deadlineMs`, which
    // only a broken game reaches; then stops and returns the recording.
    QVector<qint16> stopAfterSound(double seconds, int* rate, int deadlineMs = 30000);

private:
    const Desktop& desktop_;
    QString path_;
    std::unique_ptr<QProcess> process_;
    qsizetype from_ = 0; // samples before this are not part of the recording
};

int peak(const QVector<qint16>& samples);

} // namespace e2e
