#pragma once

#include "ETPreferencesTab.h"

class QCheckBox;

// Options page "Assistenten": when the automatic-layout assistants start.
// Shows only the options of products the edition sells, and none at all for
// the white-label assistant or an edition without photo books and premium
// prints. Stores the whole editor group.
class ETPreferencesAssistants : public ETPreferencesTab
{
    Q_OBJECT

public:
    explicit ETPreferencesAssistants(QWidget* parent);
    ~ETPreferencesAssistants() override;

    void writeSettings() override;
    void readSettings() override;

    // Null when the edition does not offer the option.
    QCheckBox* startWithBookBox() const { return m_startWithBook; }
    QCheckBox* startOnHelpBox() const { return m_startOnHelp; }
    QCheckBox* printsChoiceBox() const { return m_printsChoice; }

private:
    QCheckBox* m_startWithBook = nullptr;
    QCheckBox* m_startOnHelp = nullptr;
    QCheckBox* m_printsChoice = nullptr;
};
