// The last page of the order burnt on a CD here: thanks the user, says
// where the written image lies (when the burner wrote only an image) and
// where the burnt disc is handed in, and shows the burner's log. The page
// with its two pictures is shared with the CD-by-mail page.
#pragma once

#include "ETWizardScreenCDBranch.h"

class QLabel;

class ETWizardScreenCDFinal : public ETWizardScreenCDBranch
{
    Q_OBJECT

public:
    explicit ETWizardScreenCDFinal(ETWizard* wizard);
    ~ETWizardScreenCDFinal() override;

    bool checkIntegrity() override;
    bool atShow() override;

    QLabel* textLabel() const { return m_text; }
    QLabel* logLabel() const { return m_log; }

protected:
    // The wizard's CD image path with native separators; empty after a
    // burnt disc.
    QString imagePath() const;
    // Shows the text and the burner's log, and lets every order of the
    // cart, empty or not, take part in the order run.
    void showText(const QString& text);

private:
    QLabel* m_text = nullptr;
    QLabel* m_log = nullptr;
};
