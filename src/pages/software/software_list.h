#pragma once
// The software list ("back"/"soft/appList", "softAppSlist.xml"): the titles the agent sells;
// "创建卡密" on a row opens the card-creation form for that software.
class ListPage;

ListPage &softwareListPage();
