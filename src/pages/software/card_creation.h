#pragma once
// The card-creation form ("softAppCardAdd.xml" over the window): a card type the agent may sell
// for one software, an optional prefix, a count and a remark; the new keys open in the card
// text dialog.
#include <QString>

class FormLayer;
class JsonDocument;
class QWidget;

// parameters: {"appId": the software's id}.
void openCardCreation(const JsonDocument &parameters);
QWidget *cardCreationForm(); // the open form, else nullptr
FormLayer &cardCreationLayer();
