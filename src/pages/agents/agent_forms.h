#pragma once
// The agent forms over the window: edit and add (from the agent list), and the per-agent balance,
// powers and password forms of the list's more-actions popup. Each opens with the parameter
// document of its row.
class FormLayer;

FormLayer &agentEditForm();
FormLayer &agentAddForm();
FormLayer &agentBalanceForm();
FormLayer &agentPowerForm();
FormLayer &agentPasswordForm();
