#include "app/startup.h"

#include "app/main_menu.h"
#include "app/route_table.h"
#include "net/request_dispatcher.h"
#include "platform/heap_reuse.h"
#include "shell/routes.h"
#include "shell/settings.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "toolkit/layout_loader.h"
#include "toolkit/theme.h"
#include "toolkit/widgets.h"
#include "ui/reply.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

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
        w->close();
        delete w;
    }
    window() = nullptr;
}

int startup(int argc, char *argv[])
{
    keepFreedHeapForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvandel"));
    if (!openMainWindow(QApplication::arguments()))
        return 1;
    return QApplication::exec();
}
