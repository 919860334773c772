// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package, as packaging/build-deb.sh builds it: built in two build
// trees of their own and compared byte for byte, checked by lintian,
// installed into a scratch root with dpkg, launched from there on a virtual
// desktop, and removed again.
#include "Desktop.h"
#include "Timbre.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace e2e;

namespace {
const QString sourceDir = qEnvironmentVariable("CANTRELLO_SOURCE_DIR");
// the package's two build trees live here, apart from the build tree that
// runs this test: they are configured for Debian's folders
const QString treesDir = qEnvironmentVariable("CANTRELLO_PACKAGE_TREES");
const QString version = qEnvironmentVariable("CANTRELLO_VERSION");
const QString appId = QStringLiteral("io.github.cantrello.Cantrello");

struct Result {
    int code = -1;
    QString output; // standard output and standard error, interleaved
};

Result runMerged(const QString& program, const QStringList& args, int timeoutMs,
                 const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs))
        p.kill();
    p.waitForFinished(1000);
    Result r;
    r.output = QString::fromLocal8Bit(p.readAll());
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

// Every file and symbolic link under `root`, as absolute paths inside it,
// leaving out dpkg's own database.
QStringList entriesUnder(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink())
            continue;
        const QString inside = path.mid(root.size());
        if (!inside.startsWith("/var/lib/dpkg") && !inside.startsWith("/var/log"))
            entries << inside;
    }
    entries.sort();
    return entries;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString gunzip(const QString& path)
{
    QProcess p;
    p.start("gzip", {"-dc", path});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The languages besides English that the desktop entry, the metainfo and
// the manual page speak: translations/LINGUAS, one a line.
QStringList languages()
{
    QFile file(sourceDir + "/translations/LINGUAS");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith('#'))
            names << line.trimmed();
    return names;
}

QString manPage(const QString& language = {})
{
    return language.isEmpty() ? QStringLiteral("/usr/share/man/man6/cantrello.6.gz")
                              : "/usr/share/man/" + language + "/man6/cantrello.6.gz";
}

// What the package holds, by the filesystem standard: the game in games/,
// its cues in share/cantrello/, and the files that make it a desktop application and a Debian one.
QStringList expectedFiles()
{
    QStringList files{"/usr/games/cantrello",
                      "/usr/share/cantrello/New.wav",
                      "/usr/share/cantrello/Gallop.wav",
                      "/usr/share/cantrello/Win.wav",
                      "/usr/share/cantrello/Won.wav",
                      "/usr/share/applications/" + appId + ".desktop",
                      "/usr/share/metainfo/" + appId + ".metainfo.xml",
                      "/usr/share/icons/hicolor/scalable/apps/" + appId + ".svg",
                      "/usr/share/man/man6/cantrello.6.gz",
                      "/usr/share/doc/cantrello/copyright",
                      "/usr/share/doc/cantrello/changelog.Debian.gz",
                      "/usr/share/lintian/overrides/cantrello"};
    for (int size : {16, 32, 48, 64, 128, 256})
        files << QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId);
    for (const QString& language : languages())
        files << manPage(language);
    files.sort();
    return files;
}
} // namespace

class TestPackage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void controlFields_data();
    void controlFields();
    void changelogMatchesVersion();
    void lintianFindsNothing();
    void sameBytesFromAnotherTree();
    void installedFile_data();
    void installedFile();
    void nothingElseInstalled();
    void compressedWithoutNameOrTime_data();
    void compressedWithoutNameOrTime();
    void manPageNamesInstalledPaths_data();
    void manPageNamesInstalledPaths();
    void translated_data();
    void translated();
    void manPageTranslated_data();
    void manPageTranslated();
    void validators_data();
    void validators();
    void installedGameRunsWithItsCues();
    void removalTakesEverything();

private:
    // builds the package in treesDir/<tree>, into a fresh folder of out_,
    // running the fast tests first when `check`; what build-deb.sh said
    // goes to `log`
    QString buildPackage(const QString& tree, bool check, QString* log);
    QString dpkgHere(const QStringList& args);

    QTemporaryDir out_;
    QString deb_;
    QString root_;
};

QString TestPackage::buildPackage(const QString& tree, bool check, QString* log)
{
    const QString out = out_.path() + "/" + tree;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (check)
        env.remove("DEB_BUILD_OPTIONS");
    else
        env.insert("DEB_BUILD_OPTIONS", "nocheck");
    const Result built =
        runMerged("bash", {sourceDir + "/packaging/build-deb.sh", treesDir + "/" + tree, out},
                  25 * 60 * 1000, env);
    *log = built.output;
    if (built.code != 0) {
        qWarning("%s", qPrintable(built.output));
        return {};
    }
    const QStringList debs = QDir(out).entryList({"cantrello_*.deb"});
    return debs.size() == 1 ? out + "/" + debs.first() : QString();
}

QString TestPackage::dpkgHere(const QStringList& args)
{
    const Result r = runMerged("dpkg",
                               QStringList{"--root=" + root_, "--force-not-root", "--force-depends",
                                           "--force-script-chrootless", "--log=/dev/null"} +
                                   args,
                               60000);
    return r.code == 0 ? QString() : r.output;
}

void TestPackage::initTestCase()
{
    QVERIFY(out_.isValid());
    QVERIFY2(!sourceDir.isEmpty() && !treesDir.isEmpty(),
             "run through ctest, which says where the sources are");
    QString log;
    deb_ = buildPackage("one", true, &log);
    QVERIFY2(!deb_.isEmpty(), "packaging/build-deb.sh made no package");
    // the fast tier ran, and it alone: ctest sums up the labels it ran
    QVERIFY2(log.contains("100% tests passed"), "packaging/build-deb.sh ran no tests");
    const QRegularExpression tier(R"(^(\w+)\s+=\s+[\d.]+ sec)",
                                  QRegularExpression::MultilineOption);
    QStringList tiers;
    for (const auto& m : tier.globalMatch(log))
        tiers << m.captured(1);
    QCOMPARE(tiers, QStringList{"unit"});

    // install into an empty root with its own package database
    root_ = out_.path() + "/root";
    for (const char* dir : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"})
        QVERIFY(QDir().mkpath(root_ + "/" + dir));
    QFile status(root_ + "/var/lib/dpkg/status");
    QVERIFY(status.open(QIODevice::WriteOnly));
    status.close();
    QCOMPARE(dpkgHere({"--install", deb_}), QString());
}

void TestPackage::controlFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("needed");
    // what the package asks of the system: the Qt libraries and the
    // event-sound library it links, the X11 platform plugin it loads at run
    // time; Wayland's where there is one, and the sound library's PulseAudio
    // backend (PipeWire serves it too), without which it falls back to ALSA
    for (const char* lib : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6",
                            "libcanberra0", "qt6-qpa-plugins"})
        QTest::addRow("Depends %s", lib) << "Depends" << lib;
    // and a font with Chinese and Japanese letters, for the game in those languages
    for (const char* package : {"qt6-wayland", "libcanberra-pulse", "fonts-noto-cjk"})
        QTest::addRow("Recommends %s", package) << "Recommends" << package;
    QTest::newRow("Section") << "Section" << "games";
    QTest::newRow("Package") << "Package" << "cantrello";
}

namespace {
// Whether the package `name`, as installed here, is `needed` or provides it.
// A library may change its package's name and keep providing the old one:
// Debian 13 calls Qt's core library libqt6core6t64 (64-bit time), which
// provides libqt6core6.
bool isOrProvides(const QString& name, const QString& needed)
{
    if (name == needed)
        return true;
    const Result r = runMerged("dpkg-query", {"--show", "--showformat=${Provides}", name}, 10000);
    if (r.code != 0)
        return false;
    const QStringList provided = r.output.split(u',', Qt::SkipEmptyParts);
    return std::any_of(provided.begin(), provided.end(), [&](const QString& p) {
        return p.trimmed().section(u' ', 0, 0) == needed;
    });
}
} // namespace

void TestPackage::controlFields()
{
    QFETCH(QString, field);
    QFETCH(QString, needed);
    const Result r = runMerged("dpkg-deb", {"--field", deb_, field}, 10000);
    QCOMPARE(r.code, 0);
    const QStringList values = r.output.simplified().split(QRegularExpression("\\s*[,|]\\s*"));
    // each value is a package name, perhaps followed by a version: "name (>= 1.0)"
    const bool found = std::any_of(values.begin(), values.end(), [&](const QString& v) {
        return isOrProvides(v.section(u' ', 0, 0), needed);
    });
    QVERIFY2(found, qPrintable(field + ": " + r.output));
}

void TestPackage::changelogMatchesVersion()
{
    const Result r = runMerged("dpkg-deb", {"--field", deb_, "Version"}, 10000);
    QCOMPARE(r.code, 0);
    const QString packageVersion = r.output.trimmed();
    QVERIFY2(packageVersion.startsWith(version + "-"), qPrintable(packageVersion));
    const QString changelog = gunzip(root_ + "/usr/share/doc/cantrello/changelog.Debian.gz");
    QCOMPARE(changelog.section('\n', 0, 0).section(' ', 0, 1),
             "cantrello (" + packageVersion + ")");
}

void TestPackage::lintianFindsNothing()
{
    if (QStandardPaths::findExecutable("lintian").isEmpty())
        QSKIP("lintian is not installed (scripts/deps.sh --test installs it)");
    const Result r = runMerged("lintian", {"--info", deb_}, 5 * 60 * 1000);
    qInfo("lintian: %s", qPrintable(r.output.isEmpty() ? QStringLiteral("(nothing)") : r.output));
    const QStringList findings =
        r.output.split('\n').filter(QRegularExpression("^[EW]: "));
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join('\n')));
    QCOMPARE(r.code, 0);
}

void TestPackage::sameBytesFromAnotherTree()
{
    // the other built without its tests: they change nothing in the package
    QString log;
    const QString other = buildPackage("two", false, &log);
    QVERIFY2(!other.isEmpty(), "packaging/build-deb.sh made no second package");
    QVERIFY2(!log.contains("tests passed"), "DEB_BUILD_OPTIONS=nocheck ran the tests");
    QCOMPARE(QFileInfo(other).fileName(), QFileInfo(deb_).fileName());
    const QByteArray a = readAll(deb_), b = readAll(other);
    const auto sha = [](const QByteArray& bytes) {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    };
    qInfo("sha256 %s (tree one), %s (tree two)", sha(a).constData(), sha(b).constData());
    if (a == b)
        return;
    // name the files that differ, to say where to look
    QStringList differing;
    const QString x = out_.path() + "/x1", y = out_.path() + "/x2";
    QCOMPARE(runMerged("dpkg-deb", {"--raw-extract", deb_, x}, 60000).code, 0);
    QCOMPARE(runMerged("dpkg-deb", {"--raw-extract", other, y}, 60000).code, 0);
    const QStringList inX = entriesUnder(x), inY = entriesUnder(y);
    for (const QString& f : inX)
        if (!inY.contains(f) || readAll(x + f) != readAll(y + f))
            differing << f;
    QFAIL(qPrintable("the two packages differ: " +
                     (differing.isEmpty() ? QStringLiteral("in their archive headers")
                                          : differing.join(' '))));
}

void TestPackage::installedFile_data()
{
    QTest::addColumn<QString>("path");
    for (const QString& f : expectedFiles())
        QTest::newRow(qPrintable(f)) << f;
}

void TestPackage::installedFile()
{
    QFETCH(QString, path);
    const QFileInfo info(root_ + path);
    QVERIFY2(info.exists(), qPrintable(path + " is missing"));
    QVERIFY2(info.isFile() && !info.isSymLink(), qPrintable(path + " is not a plain file"));
    QVERIFY(info.size() > 0);
    // only the game is a program
    QCOMPARE(info.isExecutable(), path == "/usr/games/cantrello");
}

void TestPackage::nothingElseInstalled()
{
    const QStringList installed = entriesUnder(root_);
    const QStringList expected = expectedFiles();
    QStringList extra;
    for (const QString& f : installed)
        if (!expected.contains(f))
            extra << f;
    // no launcher link in bin/, no private folder in libexec/, no link at all
    QVERIFY2(extra.isEmpty(), qPrintable("unexpected: " + extra.join(' ')));
    for (const char* dir : {"/usr/bin", "/usr/libexec"})
        QVERIFY2(!QFileInfo::exists(root_ + dir), dir);
}

void TestPackage::compressedWithoutNameOrTime_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("manual page") << manPage();
    for (const QString& language : languages())
        QTest::addRow("manual page, %s", qPrintable(language)) << manPage(language);
    QTest::newRow("changelog") << "/usr/share/doc/cantrello/changelog.Debian.gz";
}

void TestPackage::compressedWithoutNameOrTime()
{
    // gzip -n: the header's MTIME (bytes 4 to 7) is zero and FNAME (flag 8) unset
    QFETCH(QString, path);
    const QByteArray gz = readAll(root_ + path);
    QVERIFY(gz.size() > 10);
    QCOMPARE(gz.left(2), QByteArray("\x1f\x8b"));
    QCOMPARE(gz[3] & 0x08, 0);
    QCOMPARE(gz.mid(4, 4), QByteArray(4, '\0'));
}

void TestPackage::manPageNamesInstalledPaths_data()
{
    // in every language
    QTest::addColumn<QString>("manual");
    QTest::addColumn<QString>("path");
    for (const QString& language : QStringList{QString()} + languages()) {
        const QString in = language.isEmpty() ? QStringLiteral("English") : language;
        QTest::addRow("%s: game", qPrintable(in)) << manPage(language) << "/usr/games/cantrello";
        QTest::addRow("%s: cues", qPrintable(in)) << manPage(language) << "/usr/share/cantrello/";
        QTest::addRow("%s: copyright", qPrintable(in))
            << manPage(language) << "/usr/share/doc/cantrello/copyright";
    }
}

void TestPackage::manPageNamesInstalledPaths()
{
    QFETCH(QString, manual);
    QFETCH(QString, path);
    const QString page = gunzip(root_ + manual);
    QVERIFY(page.startsWith(".\\\""));
    QVERIFY2(page.contains(path), qPrintable(path));
    QVERIFY(!page.contains('@')); // every placeholder filled in
}

void TestPackage::translated_data()
{
    // every language of translations/LINGUAS beside the English; the game's
    // name is the same in every language, what it is and the words that find
    // it are not. Each key is a pattern: Debian 12's gettext names a
    // language in the metainfo as the .po does (pt_BR, zh_CN), Debian 13's as
    // BCP 47 has it, a script perhaps added (pt-BR, zh-Hans-CN)
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("translated");
    QTest::addColumn<bool>("sameWords");
    const QString desktop = "/usr/share/applications/" + appId + ".desktop";
    const QString metainfo = "/usr/share/metainfo/" + appId + ".metainfo.xml";
    QVERIFY2(!languages().isEmpty(), "translations/LINGUAS names no language");
    for (const QString& lang : languages()) {
        const QString tag = QString(lang).replace('_', "[-_](?:[A-Z][a-z]{3}-)?");
        for (const char* key : {"Name", "GenericName", "Comment", "Keywords"})
            QTest::addRow("desktop %s[%s]", key, qPrintable(lang))
                << desktop << QString("\\n%1=").arg(key)
                << QString("\\n%1\\[%2\\]=").arg(key, lang) << (QLatin1String(key) == "Name");
        QTest::addRow("metainfo name %s", qPrintable(lang))
            << metainfo << "<name>" << "<name xml:lang=\"" + tag + "\">" << true;
        QTest::addRow("metainfo summary %s", qPrintable(lang))
            << metainfo << "<summary>" << "<summary xml:lang=\"" + tag + "\">" << false;
    }
}

void TestPackage::translated()
{
    QFETCH(QString, file);
    QFETCH(QString, english);
    QFETCH(QString, translated);
    QFETCH(bool, sameWords);
    const QString text = QString::fromUtf8(readAll(root_ + file));
    const auto valueAfter = [&](const QString& key) {
        const QRegularExpressionMatch at = QRegularExpression(key).match(text);
        if (!at.hasMatch())
            return QString();
        const int from = at.capturedEnd();
        return text.mid(from, text.indexOf(QRegularExpression("[\n<]"), from) - from).trimmed();
    };
    const QString original = valueAfter(english), translation = valueAfter(translated);
    QVERIFY2(!original.isEmpty(), qPrintable(english));
    QVERIFY2(!translation.isEmpty(), qPrintable(translated + " is missing"));
    QCOMPARE(translation == original, sameWords);
}

void TestPackage::manPageTranslated_data()
{
    QTest::addColumn<QString>("language");
    for (const QString& language : languages())
        QTest::newRow(qPrintable(language)) << language;
}

void TestPackage::manPageTranslated()
{
    // man shows the page of the reader's language, and its NAME line is
    // what whatis and apropos give: lexgrog, which reads it for them, finds
    // it under the language's own heading, translated
    QFETCH(QString, language);
    const auto whatis = [this](const QString& page) {
        const Result r = runMerged("lexgrog", {root_ + page}, 10000);
        return r.code == 0 ? r.output.section(": ", 1).trimmed() : "lexgrog: " + r.output;
    };
    const QString english = whatis(manPage());
    const QString translated = whatis(manPage(language));
    qInfo("%s", qPrintable(translated));
    QVERIFY2(english.startsWith("\"cantrello - "), qPrintable(english));
    QVERIFY2(translated.startsWith("\"cantrello - "), qPrintable(translated));
    QVERIFY(translated != english);
}

void TestPackage::validators_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("clean"); // says nothing to remark, or the program is the judge
    QTest::newRow("desktop-file-validate")
        << "desktop-file-validate"
        << QStringList{root_ + "/usr/share/applications/" + appId + ".desktop"} << true;
    // the package names no home page: what each AppStream release may say
    // of that is the metainfo check's
    QTest::newRow("metainfo check")
        << "cmake"
        << QStringList{"-DSOURCE=" + sourceDir,
                       "-DMETAINFO=" + root_ + "/usr/share/metainfo/" + appId + ".metainfo.xml",
                       "-P", sourceDir + "/tests/package/metainfo_validates.cmake"}
        << false;
}

void TestPackage::validators()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(bool, clean);
    const Result r = runMerged(program, args, 60000);
    qInfo("%s: %s", qPrintable(program), qPrintable(r.output.trimmed()));
    QCOMPARE(r.code, 0);
    if (!clean)
        return;
    // clean: not an error, warning, or remark of any kind
    const QStringList remarks = r.output.split('\n').filter(QRegularExpression("^[EWI]: |error|warning"));
    QVERIFY2(remarks.isEmpty(), qPrintable(remarks.join('\n')));
}

void TestPackage::installedGameRunsWithItsCues()
{
    // started from /usr/games, the installed game finds its cues in
    // /usr/share/cantrello: the new-game cue sounds, told apart from the other cues by its timbre
    Desktop desktop;
    QString why;
    QVERIFY2(desktop.start(&why), qPrintable(why));
    Recorder recorder(desktop);
    QVERIFY(recorder.start());
    QProcess game;
    game.setProcessEnvironment(desktop.env());
    game.start(root_ + "/usr/games/cantrello", {});
    QVERIFY(game.waitForStarted());
    QString window;
    QVERIFY(desktop.waitForWindow("^Cantrello$", &window, 15000, game.processId()));
    int rate = 0;
    const auto sound = recorder.stopAfterSound(timbreSeconds, &rate);
    QVERIFY2(rate > 0 && peak(sound) > 3000, "the installed game played no cue");
    const CueMatch match = identifyCue(sound, rate, cueTimbres(root_ + "/usr/share/cantrello"));
    qInfo("installed game's start-up cue: %s", qPrintable(match.report()));
    QCOMPARE(match.best, QStringLiteral("New.wav"));
    QVERIFY2(match.margin > 5, qPrintable(match.report()));
    run(QCoreApplication::applicationDirPath() + "/xclose", {window}, desktop.env());
    QVERIFY(game.waitForFinished(8000));
    QCOMPARE(game.exitCode(), 0);
    desktop.stop();
}

void TestPackage::removalTakesEverything()
{
    QCOMPARE(dpkgHere({"--purge", "cantrello"}), QString());
    QCOMPARE(entriesUnder(root_), QStringList());
}

QTEST_GUILESS_MAIN(TestPackage)
#include "test_package.moc"
