// The program's pages in menu order. A page adds its routines here: include its header and
// put its load and unload routine into its row (rows without routines are pages not built yet
// and the menu group captions).
#include "app/routes.h"
#include "pages/account/back_frame.h"
#include "pages/account/charge_log.h"
#include "pages/account/home_page.h"
#include "pages/account/login_page.h"

void registerRoutes()
{
    addRoute("main", "", "", "login", 0, loadLoginPage, unloadLoginPage);
    addRoute("main", "", "", "back", 0, loadBackFrame, unloadBackFrame);
    addRoute("back", "主页", "", "home", 0, loadHomePage, unloadHomePage);
    addRoute("back", "个人中心", "", "", 0);
    addRoute("back", "我的信息", "", "personal/info", 1);
    addRoute("back", "交易记录", "", "personal/charge", 1, loadChargeLog, unloadChargeLog);
    addRoute("back", "购卡记录", "", "personal/consume", 1);
    addRoute("back", "项目管理", "", "", 0);
    addRoute("back", "软件列表", "", "soft/appList", 1);
    addRoute("back", "留言列表", "", "soft/", 1);
    addRoute("back", "代理管理", "", "", 0);
    addRoute("back", "代理商列表", "", "agentList", 1);
    addRoute("back", "代理商充值卡", "", "agentCardList", 1);
    addRoute("back", "用户管理", "", "", 0);
    addRoute("back", "用户列表", "", "user/userSlist", 1);
    addRoute("back", "单码列表", "", "user/cdkeySlist", 1);
    addRoute("back", "在线列表", "", "user/onlineSlist", 1);
    addRoute("back", "卡密管理", "", "", 0);
    addRoute("back", "卡密列表", "", "card/card", 1);
    addRoute("back", "卡密使用记录", "", "card/cardLog", 1);
    addRoute("back", "卡密批量操作", "", "card/cardSlistBatch", 1);
    addRoute("back", "商城管理", "", "", 0);
    addRoute("back", "分类列表", "", "store/class", 1);
    addRoute("back", "订单列表", "", "store/order", 1);
    addRoute("back", "支付管理", "", "", 0);
    addRoute("back", "收款配置", "", "pay/config", 1);
    addRoute("back", "转账记录", "", "pay/record", 1);
}
