#pragma once
// The formula panel's own handlers: "Laden" and "Speichern" of formula files, and the
// hints of its six text fields.
class TPanels;

// Click handlers of "Speichern" and "Laden" in the formula panel.
void Button2M4Click(TPanels& form);
void Button1M4Click(TPanels& form);

// Attaches the handlers of the formula panel: "Laden", "Speichern", and the hints of its
// six text fields, which always show the field's whole text.
void ConnectFormulaPanel(TPanels& form);
