#pragma once
// The global settings record (filled once at start, read-only afterwards, read by workers
// without a lock) and the session record (UI thread only).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

struct GlobalSettings
{
    QString configPath; // "config.ini" in the user's config folder (0700), the file 0600
    QString viewsDir;   // the views folder, ending in "/"
    QString appName = QStringLiteral("Orvandel");
    QString title = QStringLiteral("代理商后台管理系统");
    QString clientVersion = QStringLiteral("2022.6.18");
    QString baseUrl; // absolute service URL ending in "/"
    int reserved = 1;
    int startAtLogin = 1; // 1: the login page first; otherwise the back-office frame
    QString tokenKey = QStringLiteral("token");
    QString statusKey = QStringLiteral("status");
    int successCode = 200;
    int expiredCode = 1001;
    QString msgKey = QStringLiteral("msg");
    QString dataKey = QStringLiteral("data");
    // How often, in seconds, the shop's newest orders are looked at while logged in; 0: never.
    int orderPollSeconds = 60;
};

struct SessionRecord
{
    QString user;
    QString token; // empty: nobody is logged in
    QString power; // JSON text of the agent's power flags
};

const GlobalSettings &settings();
SessionRecord &session();

// Fills the settings record. Deployment settings (base URL, signing secret) come from
// "orvandel.ini" (section "service", keys "baseUrl", "secret") beside the program, else in the
// user's config folder; env ORVANDEL_BASE_URL / ORVANDEL_SECRET override the file and
// "--base-url URL" (or "--base-url=URL") overrides both. The views folder is "views" beside the
// program, else <prefix>/share/orvandel/views of an installation; env ORVANDEL_VIEWS replaces it
// (tests). A base URL without a trailing "/" gets one. The same file's section "client" may set
// "orderPollSeconds".
void fillSettings(const QStringList &arguments);

// For tests and tools: replace the record (for instance another views folder or start page).
void overrideSettings(const GlobalSettings &replacement);

// The signing secret of the deployment; empty when none is configured. Never log or show it.
QByteArray signingSecret();
void setSigningSecret(const QByteArray &secret); // tests

// Writes one value into "config.ini" (settings().configPath; nothing without one), which stays
// the user's alone: it also holds the remembered login.
void writeConfigValue(const QString &key, const QVariant &value);

// The folder of the program file (not the current directory).
QString programDirectory();
// The user's config folder for this program (created on demand): where the remembered login and
// the window's placement are kept; env ORVANDEL_CONFIG_DIR names another folder (the demo keeps
// its client settings with its data, so that a fresh demo forgets the old one's login).
QString userConfigDirectory();
