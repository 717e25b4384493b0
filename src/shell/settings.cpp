/*
 * Gathers the settings at start-up from defaults, a deployment file, environment variables and the
 * command line, and keeps them in function-local statics. fillSettings completes a local record
 * before it replaces the shared one. The signing secret goes into a static of its own, so it is
 * not part of what settings() returns. The user's own values live apart in the file at configPath,
 * which writeConfigValue writes to.
 */
#include "shell/settings.h"

#include "platform/private_ini.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

GlobalSettings &record()
{
    static GlobalSettings s;
    return s;
}

QByteArray &secret()
{
    static QByteArray s;
    return s;
}

struct Deployment
{
    QString baseUrl;
    QByteArray secret;
    // Taken from a default record, so that the default interval is stated in one place.
    int orderPollSeconds = GlobalSettings().orderPollSeconds;
};

Deployment readDeploymentFile()
{
    Deployment d;
    const QStringList candidates{
        QDir(programDirectory()).filePath(QStringLiteral("orvandel.ini")),
        QDir(userConfigDirectory()).filePath(QStringLiteral("orvandel.ini"))};
    // The first file that exists is used as a whole: a key it lacks is not looked up in the
    // second.
    for (const QString &path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        QSettings ini(path, QSettings::IniFormat);
        d.baseUrl = ini.value(QStringLiteral("service/baseUrl")).toString().trimmed();
        d.secret = ini.value(QStringLiteral("service/secret")).toString().trimmed().toUtf8();
        bool number = false;
        const int poll = ini.value(QStringLiteral("client/orderPollSeconds")).toInt(&number);
        // Zero is a valid choice; a missing, non-numeric or negative value keeps the default, so
        // "-5" leaves 60.
        if (number && poll >= 0)
            d.orderPollSeconds = poll;
        break;
    }
    return d;
}

QString baseUrlArgument(const QStringList &arguments)
{
    QString value;
    // Starts at 1 to skip the program name. The last occurrence wins, and a bare "--base-url" as
    // the final argument is ignored because no value follows it.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--base-url") && i + 1 < arguments.size())
            value = arguments.at(++i);
        else if (a.startsWith(QLatin1String("--base-url=")))
            value = a.mid(int(qstrlen("--base-url=")));
    }
    return value.trimmed();
}

} // namespace

const GlobalSettings &settings()
{
    return record();
}

SessionRecord &session()
{
    static SessionRecord s;
    return s;
}

QString programDirectory()
{
    // applicationDirPath() needs an application object; until there is one the working directory
    // stands in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString userConfigDirectory()
{
    QString dir = qEnvironmentVariable("ORVANDEL_CONFIG_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
              QStringLiteral("/orvandel");
    // Done at each call, so a folder that already existed, or one named by the environment
    // variable, is narrowed to its owner too.
    QDir().mkpath(dir);
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir;
}

// "config.ini" holds the remembered user name (and password): it lives in the user's own
// config folder, never beside the program, where every user of the machine would share it. One
// found beside the program (from an older version) is taken over once and removed.
QString userConfigFile(const QString &programDir)
{
    const QString path = QDir(userConfigDirectory()).filePath(QStringLiteral("config.ini"));
    const QString old = QDir(programDir).filePath(QStringLiteral("config.ini"));
    // The old file is removed only once its copy has succeeded. When the new file already exists
    // it is kept as it is, and the old one stays where it was.
    if (QFileInfo::exists(old) && !QFileInfo::exists(path) && QFile::copy(old, path))
        QFile::remove(old);
    if (QFileInfo::exists(path))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

namespace {
// The views beside the program (the build tree, an unpacked copy), else where an installation
// puts them: <prefix>/share/orvandel/views beside <prefix>/bin.
QString viewsFolder(const QString &programDir)
{
    const QString beside = QDir(programDir).filePath(QStringLiteral("views"));
    const QString installed =
        QDir::cleanPath(QDir(programDir).filePath(QStringLiteral("../share/orvandel/views")));
    // main.xml marks a usable folder. The installed one is chosen only if it has the file and the
    // one beside the program does not; when neither has it, the result is the folder beside the
    // program.
    if (!QFileInfo::exists(QDir(beside).filePath(QStringLiteral("main.xml"))) &&
        QFileInfo::exists(QDir(installed).filePath(QStringLiteral("main.xml"))))
        return installed;
    return beside;
}
} // namespace

void fillSettings(const QStringList &arguments)
{
    GlobalSettings s;
    const QString programDir = programDirectory();
    s.configPath = userConfigFile(programDir);
    QString views = qEnvironmentVariable("ORVANDEL_VIEWS");
    if (views.isEmpty())
        views = viewsFolder(programDir);
    // cleanPath drops a trailing slash first, so "/a/views" and "/a/views/" both end in exactly
    // one.
    s.viewsDir = QDir::cleanPath(views) + QLatin1Char('/');

    Deployment d = readDeploymentFile();
    // Tests for being set, not for being non-empty: a variable set to nothing clears the file's
    // value, whereas an empty argument below changes nothing.
    if (qEnvironmentVariableIsSet("ORVANDEL_BASE_URL"))
        d.baseUrl = qEnvironmentVariable("ORVANDEL_BASE_URL").trimmed();
    if (qEnvironmentVariableIsSet("ORVANDEL_SECRET"))
        d.secret = qgetenv("ORVANDEL_SECRET").trimmed();
    const QString argUrl = baseUrlArgument(arguments);
    if (!argUrl.isEmpty())
        d.baseUrl = argUrl;
    // An empty URL stays empty instead of turning into "/", so it can still be told from a
    // configured one.
    if (!d.baseUrl.isEmpty() && !d.baseUrl.endsWith(QLatin1Char('/')))
        d.baseUrl += QLatin1Char('/');
    s.baseUrl = d.baseUrl;
    s.orderPollSeconds = d.orderPollSeconds;
    record() = s;
    secret() = d.secret;
}

// Replaces the record only; the signing secret stays as it was.
void overrideSettings(const GlobalSettings &replacement)
{
    record() = replacement;
}

QByteArray signingSecret()
{
    return secret();
}

void setSigningSecret(const QByteArray &value)
{
    secret() = value;
}

void writeConfigValue(const QString &key, const QVariant &value)
{
    const QString path = settings().configPath;
    if (path.isEmpty())
        return;
    writePrivateIni(path, {{key, value}});
}
