#pragma once

#include "ETWizardScreenOrder.h"

#include <QString>

class QLabel;

// The wizard page on which the customer may collect points with a loyalty
// programme (PAYBACK, webmiles, Miles & More). It offers the first
// programme of the cart's loyalty partner list, explains it with its
// picture, takes the membership number into the customer field
// "loyalty_id", checks the number by the programme's own rule (the page's
// message line says what is wrong while "Weiter >" is off) and, for a
// logged-in customer, sends a change to the lab.
class ETWizardScreenLoyaltyPartner : public ETWizardScreenOrder
{
    Q_OBJECT

public:
    explicit ETWizardScreenLoyaltyPartner(ETWizard* wizard);
    ~ETWizardScreenLoyaltyPartner() override;

    bool checkIntegrity() override;
    bool atNext() override;
    bool atShow() override;
    bool appropriate() override;

    // Whether a membership number passes the check of the programme with
    // that key ("payback", "milesandmore", "webmiles"; compared in lower
    // case): an empty number always does, so does any number of another
    // programme.
    static bool isValidNumber(const QString& programmeKey, const QString& number);
    // PAYBACK: ten digits that, behind the card prefix "308342", pass the
    // Luhn check.
    static bool isValidPayback(const QString& number);
    // Miles & More: 9, 15 or 16 digits that pass the Luhn check.
    static bool isValidMilesAndMore(const QString& number);
    // The Luhn check of a number of digits: its last digit is the check
    // digit of the others.
    static bool passesLuhn(const QString& digits);
    // Why the number fails the programme's check, for the customer; empty
    // when it passes.
    static QString numberMessage(const QString& programmeKey, const QString& number);

    QLabel* descriptionLabel() const { return m_description; }
    QLabel* pictureLabel() const { return m_picture; }

private:
    // Picture, description and field label of the programme type.
    void updateTexts(int type);

    QLabel* m_description = nullptr;
    QLabel* m_picture = nullptr;
};
