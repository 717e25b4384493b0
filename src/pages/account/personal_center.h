#pragma once
// The personal center ("back"/"personal/info", "personal.xml"): the agent's basic data, the
// password change, the monitor app (its state, the configuration text and its QR code) and the
// shop settings, one tab shown at a time; each tab saves with its own action after a question.
class ViewPage;

ViewPage &personalCenter();
