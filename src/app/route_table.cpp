// The program's pages in menu order, one row each. Rows without a page are the menu group
// captions and pages not built yet.
#include "app/route_table.h"

#include "pages/account/back_frame.h"
#include "pages/account/charge_log.h"
#include "pages/account/home_page.h"
#include "pages/account/login_page.h"
#include "pages/account/personal_center.h"
#include "pages/agents/agent_list.h"
#include "pages/agents/recharge_cards.h"
#include "pages/cards/card_batch.h"
#include "pages/cards/card_list.h"
#include "pages/cards/card_log.h"
#include "pages/payments/account_page.h"
#include "pages/payments/record_page.h"
#include "pages/software/messages.h"
#include "pages/software/purchase_records.h"
#include "pages/software/software_list.h"
#include "pages/store/category_page.h"
#include "pages/store/order_page.h"
#include "pages/users/code_list.h"
#include "pages/users/online_list.h"
#include "pages/users/user_list.h"
#include "ui/list_page.h"
#include "ui/view_page.h"

// Builds the table anew at each call, calling every page function on the way. Rows hold only
// pointers to the pages, so each page function must return an object that outlives the table, not
// a temporary.
QList<Route> programRoutes()
{
    // A group caption has neither path nor page, so it is a heading and no target for navigation.
    // Fields not named in the initializer keep their defaults.
    auto group = [](const char *caption) {
        return Route{.parent = QStringLiteral("back"), .caption = QString::fromUtf8(caption)};
    };
    // Captions are Chinese text in plain char literals, so they must be decoded as UTF-8; a
    // Latin-1 conversion would garble them. An empty power means that the row names none, as for
    // "home"; the message list names "msg" and the online list "online".
    auto entry = [](const char *caption, const char *path, PageFlow *page = nullptr,
                    const char *power = "") {
        return Route{.parent = QStringLiteral("back"),
                     .path = QString::fromUtf8(path),
                     .caption = QString::fromUtf8(caption),
                     .power = QString::fromUtf8(power),
                     .page = page};
    };
    // Row order matters: a group's entries are the rows between its caption and the next, so
    // moving a row can put it under another heading. "personal/info", for example, belongs to
    // "个人中心" because it follows that caption. The two rows under "main" have no caption, and the
    // path "back" of the second is the parent of all rows after it.
    return {
        {.parent = QStringLiteral("main"), .path = QStringLiteral("login"), .page = &loginView()},
        {.parent = QStringLiteral("main"),
         .path = QStringLiteral("back"),
         .page = &backFrameView()},
        entry("主页", "home", &homeDashboard()),
        group("个人中心"),
        entry("我的信息", "personal/info", &personalCenter()),
        entry("交易记录", "personal/charge", &chargeLogPage()),
        entry("购卡记录", "personal/consume", &purchaseRecordsPage()),
        group("项目管理"),
        entry("软件列表", "soft/appList", &softwareListPage()),
        entry("留言列表", "soft/", &messagesPage(), "msg"),
        group("代理管理"),
        entry("代理商列表", "agentList", &agentListPage()),
        entry("代理商充值卡", "agentCardList", &rechargeCardPage()),
        group("用户管理"),
        entry("用户列表", "user/userSlist", &userListPage()),
        entry("单码列表", "user/cdkeySlist", &codeListPage()),
        entry("在线列表", "user/onlineSlist", &onlineListPage(), "online"),
        group("卡密管理"),
        entry("卡密列表", "card/card", &cardListPage()),
        entry("卡密使用记录", "card/cardLog", &cardLogPage()),
        entry("卡密批量操作", "card/cardSlistBatch", &cardBatchPage()),
        group("商城管理"),
        entry("分类列表", "store/class", &categoryPage()),
        entry("订单列表", "store/order", &orderPage()),
        group("支付管理"),
        entry("收款配置", "pay/config", &accountPage()),
        entry("转账记录", "pay/record", &recordPage()),
    };
}
