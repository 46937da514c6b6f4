#include "ServerConfig.h"

#include "ServerLog.h"
#include "kvoCore/AppFolders.h"
#include "kvoCore/Location.h"
#include "kvoCore/LogText.h"
#include "kvoCore/SettingsSimple.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace DevServer {

namespace {

// The tree beside the program when the user can write it, the user's XDG folders otherwise (an
// installed server started by a user's client).
KvoCore::AppFolders folders() {
    const QString programDir = QCoreApplication::applicationDirPath();
    return KvoCore::AppFolders::forServer(KvoCore::AppFolders::chooseLayout(programDir), programDir);
}

// Sample cameras of the search: local addresses only, nothing is ever contacted.
QJsonArray defaultSearchCameras() {
    const auto camera = [](const char* name, const char* source, int typeCode) {
        return QJsonObject{{QStringLiteral("deviceName"), QString::fromLatin1(name)},
                           {QStringLiteral("source"), QString::fromLatin1(source)},
                           {QStringLiteral("typeCode"), typeCode}};
    };
    return QJsonArray{camera("Entrance camera", "rtsp://admin:admin@127.0.0.2:554/stream1", 2),
                      camera("Parking camera", "rtsp://127.0.0.3:8554/live", 2),
                      camera("Office camera", "http://viewer:secret7@127.0.0.4:8080/video.mjpg", 2),
                      camera("USB camera", "/dev/video0", 3)};
}

} // namespace

QString ServerConfig::defaultSettingsPath() {
    return folders().configDir + QStringLiteral("/vorozizevodidureruziz.conf");
}

QString ServerConfig::defaultLogDir() {
    return folders().logDir;
}

ServerConfig::Arguments ServerConfig::parseArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Development media server of Okulon"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Address to listen on."),
                                  QStringLiteral("address"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port (0: any free port)."),
                                  QStringLiteral("port"));
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("Folder of the SQLite database."),
                                QStringLiteral("folder"));
    const QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("Settings file (INI)."),
                                      QStringLiteral("file"));
    const QCommandLineOption logDir(QStringLiteral("log-dir"), QStringLiteral("Folder of the log files."),
                                    QStringLiteral("folder"));
    parser.addOptions({host, port, db, settings, logDir});
    parser.addHelpOption();
    if (!parser.parse(arguments)) {
        throw std::runtime_error(QStringLiteral("%1. %2\n%3")
                                     .arg(KVO_LOCATION("DevServer::ServerConfig::parseArguments"),
                                          parser.errorText(), parser.helpText())
                                     .toStdString());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        throw std::runtime_error(parser.helpText().toStdString());
    }
    if (!parser.positionalArguments().isEmpty()) {
        throw std::runtime_error(QStringLiteral("%1. Unexpected argument '%2'\n%3")
                                     .arg(KVO_LOCATION("DevServer::ServerConfig::parseArguments"),
                                          parser.positionalArguments().first(), parser.helpText())
                                     .toStdString());
    }
    Arguments result;
    result.settingsPath = parser.value(settings);
    result.host = parser.value(host);
    result.dbDir = parser.value(db);
    result.logDir = parser.value(logDir);
    if (parser.isSet(port)) {
        bool ok = false;
        const uint value = parser.value(port).toUInt(&ok);
        if (!ok || value > 65535) {
            throw std::runtime_error(
                QStringLiteral("%1. Bad port '%2'")
                    .arg(KVO_LOCATION("DevServer::ServerConfig::parseArguments"), parser.value(port))
                    .toStdString());
        }
        result.port = int(value);
    }
    return result;
}

ServerConfig ServerConfig::fromSettings(KvoCore::SettingsSimple& settings, const Arguments& arguments) {
    ServerConfig config;
    settings.initSettingParams({
        {QStringLiteral("log/logging"), true},
        {QStringLiteral("server/ip"), config.host},
        {QStringLiteral("server/port"), config.port},
        {QStringLiteral("server/loginTimeoutSec"), config.loginTimeoutSec},
        {QStringLiteral("server/idleTimeoutSec"), config.idleTimeoutSec},
        {QStringLiteral("server/maxPendingBytes"), config.maxPendingBytes},
        {QStringLiteral("server/maxBadFrames"), config.maxBadFrames},
        {QStringLiteral("server/allowSignup"), config.allowSignup},
        {QStringLiteral("server/tls"), config.tls},
        {QStringLiteral("server/maxGuestsPerAddress"), config.maxGuestsPerAddress},
        {QStringLiteral("server/maxUnsentBytes"), config.maxUnsentBytes},
        {QStringLiteral("db/drvname"), QStringLiteral("QSQLITE")},
        {QStringLiteral("db/dir"), folders().dataDir},
        {QStringLiteral("telegram/acceptedCode"), config.telegramAcceptedCode},
    });
    config.dbDir =
        arguments.dbDir.isEmpty() ? settings.value(QStringLiteral("db/dir")).toString() : arguments.dbDir;
    // The video goes beside the database it belongs to (the service gives only --db).
    settings.initSettingParams({{QStringLiteral("video/baseDir"), config.dbDir + QStringLiteral("/video")}});
    if (!settings.contains(QStringLiteral("search/cameras"))) {
        settings.setValue(
            QStringLiteral("search/cameras"),
            QString::fromUtf8(QJsonDocument(defaultSearchCameras()).toJson(QJsonDocument::Compact)));
    }
    config.host =
        arguments.host.isEmpty() ? settings.value(QStringLiteral("server/ip")).toString() : arguments.host;
    config.port = arguments.port >= 0 ? quint16(arguments.port)
                                      : quint16(settings.value(QStringLiteral("server/port")).toUInt());
    config.baseVideoDir = settings.value(QStringLiteral("video/baseDir")).toString();
    config.loginTimeoutSec = settings.value(QStringLiteral("server/loginTimeoutSec")).toInt();
    config.idleTimeoutSec = settings.value(QStringLiteral("server/idleTimeoutSec")).toInt();
    config.maxPendingBytes = settings.value(QStringLiteral("server/maxPendingBytes")).toLongLong();
    config.maxBadFrames = settings.value(QStringLiteral("server/maxBadFrames")).toInt();
    config.allowSignup = settings.value(QStringLiteral("server/allowSignup")).toBool();
    const QString tls = settings.value(QStringLiteral("server/tls")).toString().trimmed().toLower();
    if (tls == QLatin1String("on") || tls == QLatin1String("off") || tls == QLatin1String("auto")) {
        config.tls = tls;
    } else {
        serverLog()->warn("Setting server/tls '{}' is not auto, on or off: auto is used",
                          KvoCore::LogText::value(tls));
    }
    config.maxGuestsPerAddress = settings.value(QStringLiteral("server/maxGuestsPerAddress")).toInt();
    config.maxUnsentBytes = settings.value(QStringLiteral("server/maxUnsentBytes")).toLongLong();
    config.telegramAcceptedCode = settings.value(QStringLiteral("telegram/acceptedCode")).toString();
    const QJsonDocument cameras =
        QJsonDocument::fromJson(settings.value(QStringLiteral("search/cameras")).toString().toUtf8());
    config.searchCameras = cameras.isArray() ? cameras.array() : QJsonArray();
    return config;
}

} // namespace DevServer
