#pragma once
// The home dashboard (route "back"/"home", "home.xml"): the agent's figures and quick
// links, and the renewal form ("homeRenew.xml") that tops up the balance with a
// recharge card.
#include <QWidget>

class FormLayer;
class ViewPage;

ViewPage &homeDashboard();
QWidget *homePage(); // the open page, else nullptr

void openRenewal();
QWidget *renewalForm(); // the open form, else nullptr
FormLayer &renewalLayer();
