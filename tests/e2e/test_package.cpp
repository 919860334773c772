// The Debian package: built from the install rules, installed into a scratch
// root with dpkg, launched from there on a virtual desktop, and removed again.
#include "Desktop.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace e2e;

namespace {
// Read during static initialisation, so the variable has to be in the environment before the
// process starts.
const QString buildDir = qEnvironmentVariable("CANTRELLO_BUILD_DIR");
const QString appId = "io.github.cantrello.Cantrello";

// Returns paths relative to root by cutting off as many characters as root has, so root must come
// without a trailing slash: "/tmp/x/root/usr/bin/cantrello" under "/tmp/x/root" loses 11
// characters and becomes "/usr/bin/cantrello". Directories are not listed, so empty ones do not
// count.
QStringList filesUnder(const QString& root)
{
    QStringList files;
    // System is needed for symlinks whose target does not exist, which the iterator would
    // otherwise pass over.
    QDirIterator it(root, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next().mid(root.size());
        // dpkg's own database outlives a purge; counting it would make the list after removal
        // non-empty.
        if (!path.startsWith("/var/lib/dpkg") && !path.startsWith("/var/log"))
            files << path;
    }
    files.sort();
    return files;
}
} // namespace

class TestPackage : public QObject {
    Q_OBJECT
private slots:
    void installRunAndRemove();

private:
    // Holds both the built package (out) and the install root (root), and deletes them with the
    // test object.
    QTemporaryDir root_;
};

// One long test because each step uses the result of the one before: the package built, the root
// it is installed into, the files launched from there and then purged.
void TestPackage::installRunAndRemove()
{
    const auto env = QProcessEnvironment::systemEnvironment();
    int code = -1;
    run("cpack", {"--config", buildDir + "/CPackConfig.cmake", "-B", root_.path() + "/out"}, env,
        120000, &code);
    QCOMPARE(code, 0);
    const QStringList debs = QDir(root_.path() + "/out").entryList({"cantrello_*.deb"});
    QCOMPARE(debs.size(), 1);
    const QString deb = root_.path() + "/out/" + debs.first();

    // what the package asks of the system: the Qt libraries it links, and the
    // X11 platform plugin it loads at run time
    const QString control = run("dpkg-deb", {"--field", deb, "Depends"}, env);
    // A substring match, so a package name with a suffix, such as libqt6core6t64, also satisfies
    // "libqt6core6".
    for (const char* needed : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6",
                               "libqt6multimedia6", "qt6-qpa-plugins"})
        QVERIFY2(control.contains(needed), qPrintable(control));

    // install into an empty root with its own package database
    const QString root = root_.path() + "/root";
    for (const char* dir : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"})
        QVERIFY(QDir().mkpath(root + "/" + dir));
    // An empty status file tells dpkg that no package is installed yet.
    QFile status(root + "/var/lib/dpkg/status");
    QVERIFY(status.open(QIODevice::WriteOnly));
    status.close();
    // Gives an empty string on success and dpkg's output on failure, so a failing QCOMPARE prints
    // the reason. The dependencies are forced because the empty database can satisfy none, and
    // maintainer scripts run without a chroot because the root holds no system to run them in.
    const auto dpkgHere = [&](const QStringList& args) {
        const QString out = run("dpkg",
                                QStringList{"--root=" + root, "--force-not-root", "--force-depends",
                                            "--force-script-chrootless", "--log=/dev/null"} +
                                    args,
                                env, 60000, &code);
        return code == 0 ? QString() : out;
    };
    QCOMPARE(dpkgHere({"--install", deb}), QString());

    const QStringList installed = filesUnder(root);
    qInfo("installed %lld files: %s", installed.size(), qPrintable(installed.join(' ')));
    for (const QString& expected :
         QStringList{"/usr/bin/cantrello", "/usr/libexec/cantrello/cantrello",
                     "/usr/libexec/cantrello/New.wav", "/usr/libexec/cantrello/Gallop.wav",
                     "/usr/libexec/cantrello/Win.wav", "/usr/libexec/cantrello/Won.wav",
                     "/usr/share/applications/" + appId + ".desktop",
                     "/usr/share/metainfo/" + appId + ".metainfo.xml",
                     "/usr/share/icons/hicolor/scalable/apps/" + appId + ".svg"})
        QVERIFY2(installed.contains(expected), qPrintable(expected));
    // One arg() fills both %1 places: 16 gives "16x16".
    for (int size : {16, 32, 48, 64, 128, 256})
        QVERIFY(installed.contains(
            QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId)));
    QVERIFY(QFileInfo(root + "/usr/bin/cantrello").isSymLink());

    run("desktop-file-validate", {root + "/usr/share/applications/" + appId + ".desktop"}, env,
        10000, &code);
    QCOMPARE(code, 0);
    run("appstreamcli",
        {"validate", "--no-net", root + "/usr/share/metainfo/" + appId + ".metainfo.xml"}, env,
        30000, &code);
    QCOMPARE(code, 0);

    // started through its launcher, the installed game finds its cues: the
    // new-game cue sounds
    Desktop desktop;
    QString why;
    QVERIFY2(desktop.start(&why), qPrintable(why));
    // Recording starts before the game does, so that the cue's beginning is not missed.
    Recorder recorder(desktop);
    QVERIFY(recorder.start());
    QProcess game;
    game.setProcessEnvironment(desktop.env());
    game.start(root + "/usr/bin/cantrello", {});
    QVERIFY(game.waitForStarted());
    QString window;
    QVERIFY(desktop.waitForWindow("^Cantrello$", &window, 15000, game.processId()));
    QThread::msleep(2000);
    int rate = 0;
    const auto sound = recorder.stop(&rate);
    qInfo("installed game's start-up sound: peak %d", peak(sound));
    // 3000 is about 9% of a 16-bit sample's full scale.
    QVERIFY2(peak(sound) > 3000, "the installed game played no cue");
    run(QCoreApplication::applicationDirPath() + "/xclose", {window}, desktop.env());
    QVERIFY(game.waitForFinished(8000));
    QCOMPARE(game.exitCode(), 0);
    desktop.stop();

    // and removal takes every file with it
    QCOMPARE(dpkgHere({"--purge", "cantrello"}), QString());
    QCOMPARE(filesUnder(root), QStringList());
}

// The test itself needs no display, only an application object for applicationDirPath(); the game
// gets its display through desktop.env().
QTEST_GUILESS_MAIN(TestPackage)
#include "test_package.moc"
