#pragma once

#include "ETGenericKeyAccount.h"
#include "ETOrderSource.h"

#include <QObject>

#include <functional>

class ETGenericKeyAccountSelectionDialog;

// Runs the retail-partner choice of a generic edition: has the lab send the
// current partner list, downloads the partners' logos and terms, shows the
// partners in the selection dialog and configures the program to the
// chosen partner (master key account, photo-book key account, cart, prices,
// add-on folder). The chosen partner is kept in the general preferences
// ("GenericMasterKeyAccount") and restored at the next start.
//
// The generic master number is the key account that stands for "no partner
// chosen yet"; in a generic edition the key-account manager replaces it
// with the master key account of its file.
//
// GUI thread only; downloads run inside the calls.
class ETGenericKeyAccountController : public QObject
{
    Q_OBJECT

public:
    static constexpr int InitialGenericMasterNumber = 5898;

    static int genericMasterNumber();
    static void setGenericMasterNumber(int number);

    static ETGenericKeyAccountController* instance();

    // The key-account manager's generic mode.
    bool isGenericEdition() const;
    // Whether the current partner is another than the generic master.
    bool hasPartnerSelected() const;
    // The partner the program is configured to; null before the first
    // configuration.
    ETGenericKeyAccount* currentPartner() const { return m_currentPartner; }
    ETGenericKeyAccount* defaultPartner() const { return m_defaultPartner; }
    ETGenericKeyAccountList partners() const { return m_partners; }

    // Reads "generic_keyaccounts.xml" into new records (the current
    // partner stands for its own number) and keeps them as the partners.
    ETGenericKeyAccountList loadPartners();
    // Each partner's cached logo, downloaded when the file holds no picture.
    void downloadLogos(const ETGenericKeyAccountList& partners);
    // Each partner's terms, downloaded once per run.
    void downloadAGBS(const ETGenericKeyAccountList& partners);
    bool termsDownloaded() const { return m_termsDownloaded; }

    // Makes the partner the current one: master key account, photo-book key
    // account and the cart's photo-book order, prices (the update from the
    // lab with runPriceUpdate, else a reload), the cart page, the add-on
    // folder carried over from the previous partner, the stored choice.
    void configureToKeyAccount(ETGenericKeyAccount* partner, bool runPriceUpdate);
    // The same for the first listed partner of the number; the default
    // partner for the generic master number when no partner has it.
    void configureToKeyAccountNumber(int number, bool runPriceUpdate);
    // Program start: the stored partner (or the generic master number).
    void restoreStoredPartner();
    // Program start: without a current partner, the edition's own key
    // accounts dressed as a partner become the current partner.
    void initDefaultPartner();
    // Stores the current partner's number in the general preferences.
    void storeChosenPartner();

    // Where the selection dialog is run (modally through the requester's
    // answer source by default); tests answer it in place.
    using DialogRunner = std::function<int(ETGenericKeyAccountSelectionDialog* dialog)>;
    static void setDialogRunner(DialogRunner runner);

public slots:
    // Lets the user choose a partner that offers the order source; true
    // when the dialog was confirmed.
    bool selectKeyAccount(ETOrderSource orderSource);
    // Shows the partners that offer the order source, without selection.
    void showPartnerList(ETOrderSource orderSource);
    // The partners that take an order CD handed in at a shop.
    void showPartnerListWithCDPOS();
    void emitShowPartnerListButtonInOrderDisplay(bool show);
    void emitShowPriceListUpdateButtonInOrderDisplay(bool show);

signals:
    void showPartnerListButtonInOrderDisplay(bool show);
    void showPriceListUpdateButtonInOrderDisplay(bool show);
    void setButtonLabel(const QString& label);

private:
    ETGenericKeyAccountController();
    // The lab's partner-list sequence; false when it failed.
    bool refreshPartnerList();
    int runDialog(ETGenericKeyAccountSelectionDialog* dialog);

    ETGenericKeyAccount* m_currentPartner = nullptr;
    ETGenericKeyAccount* m_defaultPartner = nullptr;
    ETGenericKeyAccountList m_partners;
    bool m_termsDownloaded = false;
};
