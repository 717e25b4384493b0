#include "app/startup.h"

#include "app/main_menu.h"
#include "app/route_table.h"
#include "app/window_placement.h"
#include "net/request_dispatcher.h"
#include "platform/font_setup.h"
#include "platform/heap_reuse.h"
#include "shell/routes.h"
#include "shell/settings.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "toolkit/first_paint.h"
#include "toolkit/layout_loader.h"
#include "toolkit/theme.h"
#include "toolkit/widgets.h"
#include "ui/list_keys.h"
#include "ui/reply.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QTranslator>
#include <cstdio>

namespace {
QPointer<QWidget> &window()
{
    static QPointer<QWidget> w;
    return w;
}
} // namespace

QWidget *mainWindow()
{
    return window();
}

bool openMainWindow(const QStringList &arguments, bool openFirstPage)
{
    fillSettings(arguments);
    setRoutes(programRoutes());
    // Requests take the deployment's address and secret as they stand when each is sent.
    setEndpointSource([] { return ServiceEndpoint{settings().baseUrl, signingSecret()}; });
    setSessionExpiredHandler([] { navigate(QStringLiteral("main"), QStringLiteral("login")); });
    registerAppTags();
    setViewsDirectory(settings().viewsDir);
    // The theme's fonts and showing the window's elements need fontconfig: it must be set up by
    // then, or this thread would read its whole configuration a second time alongside the set-up
    // thread.
    finishFontSetup();
    loadTheme(settings().viewsDir + QStringLiteral("resource.res"));
    const QString mainFile = settings().viewsDir + QStringLiteral("main.xml");
    QString error;
    QWidget *main = fileExists(mainFile) ? loadLayoutFile(mainFile, nullptr, &error) : nullptr;
    if (!main) {
        if (!error.isEmpty())
            qWarning("main.xml did not load: %s", qPrintable(error));
        QMessageBox box(QMessageBox::Critical, settings().title,
                        QStringLiteral("资源文件丢失,请重新下载."), QMessageBox::Ok);
        box.exec();
        return false;
    }
    window() = main;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->setMinimumSize(1024, 768);
    if (main->width() < 1024 || main->height() < 768)
        main->resize(std::max(main->width(), 1024), std::max(main->height(), 768));
    registerEvent(elementByName(QStringLiteral("@main:mainSet")), Event::Click,
                  [] { showMainMenu(); });
    installListKeys(main);
    awaitFirstPaint(main);
    main->setWindowTitle(settings().title);
    setElementText(elementByName(QStringLiteral("@main:title")), settings().title);
    if (openFirstPage)
        navigate(QStringLiteral("main"),
                 settings().startAtLogin == 1 ? QStringLiteral("login") : QStringLiteral("back"),
                 true);
    main->show();
    return true;
}

void closeMainWindow()
{
    if (QWidget *w = window()) {
        // With WA_DeleteOnClose, close() only schedules the deletion; the explicit delete makes it
        // immediate, so a test can open the next window at once.
        w->close();
        delete w;
    }
    window() = nullptr;
}

QString commandLineAnswer(const QStringList &arguments)
{
    // Uses built-in defaults rather than the filled settings, so the answer does not depend on the
    // configuration. With both options given, "--version" wins.
    const GlobalSettings defaults;
    if (arguments.contains(QStringLiteral("--version")))
        return QStringLiteral("%1 %2\n").arg(defaults.appName, defaults.clientVersion);
    if (arguments.contains(QStringLiteral("--help")))
        return QStringLiteral(
                   "%1 %2: %3\n\n"
                   "Usage: orvandel [--base-url URL]\n\n"
                   "  --base-url URL  the service's address (before ORVANDEL_BASE_URL and\n"
                   "                  the \"service\" section of orvandel.ini)\n"
                   "  --version       print the version and end\n"
                   "  --help          print this text and end\n")
            .arg(defaults.appName, defaults.clientVersion, defaults.title);
    return {};
}

bool loadQtTranslations()
{
    // Qt's own texts (a field's context menu, the file dialogs' buttons) in the program's
    // language, from Qt's catalogue where the system has it; English otherwise.
    auto *qt = new QTranslator(qApp);
    if (!qt->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"),
                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt);
}

int startup(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Answered before any window or display is needed.
    if (const QString answer = commandLineAnswer(arguments); !answer.isEmpty()) {
        fputs(answer.toUtf8().constData(), stdout);
        return 0;
    }
    keepFreedHeapForReuse();
    startFontSetup();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvandel"));
    loadQtTranslations();
    if (!openMainWindow(QApplication::arguments()))
        return 1;
    // The program's own runs only: tests open windows of their own sizes.
    rememberWindowPlacement(mainWindow(), settings().configPath);
    return QApplication::exec();
}
