#pragma once

#include "ETXMLConfig.h"

#include <QList>
#include <QLocale>
#include <QStringList>

class ETProductType;

// The program-wide configuration of "default.xml": the edition's identity,
// the lab protocol, the locale, the order ways and order-CD settings and the
// feature switches. Program start stores the command-line options here
// (-P, -S, -N, -C, -I, -E, -Y); the first option creates the object, so the
// file is read before any option is stored, and an option value set before
// the first read of its getter always wins over the file.
class ETApplicationConfig : public ETXMLConfig
{
public:
    static ETApplicationConfig* instance();

    // Rereads the file; clears the protocol, server and program name first.
    void load() override;

    // The root children that a services file may replace.
    static const QStringList& serviceElementNames();

    // Command-line overrides.
    void setProtocol(const QString& protocol);
    void setServer(const QString& server);
    void setProgramName(const QString& name);
    void setClientID(const QString& id);
    void setKeyAccountName(const QString& name);
    // 0 or less gives 300 dpi.
    void setPrintResolution(int dpi);
    // "-Y". The lab transfer layer applies a relaxed check to loopback hosts
    // only; every other host is always verified.
    void setValidateServerCertificate(bool validate);
    // "-O": the online services' switches and addresses come from this file
    // (an XML file with the root "config", as zelk-lab writes it for the
    // demo edition): its elements of the services replace those of
    // "default.xml" for this run, now and at every reload ("useFlickrService",
    // "useLocrService", "useQuandisService", "useGeonamesService",
    // "geonames", "flickr", "locr", "mediacenter", and the add-on catalogue's
    // "addoncatalogue"); other elements are not taken. Neither "default.xml" nor the settings store change. False,
    // and nothing taken, when the file cannot be read. An empty name drops
    // the file from the next reload on.
    bool setServicesFile(const QString& file);
    QString servicesFile() const { return m_servicesFile; }

    // Identity and protocol.
    QString protocol();
    QString server() const;
    QString programName();
    QString keyAccountName();
    QString supportMail();
    QString supportMailPhotoBook();
    QString supportMailPhotos();
    QString clientID() const;
    QString windowTitle() const;
    bool checkCertificates() const;
    // 300 for the product types 39, 40 and 41, the configured resolution for
    // every other type.
    int printResolution(int productTypeId) const;
    int printResolution(const ETProductType& type) const;
    bool exifOrientation() const;
    QLocale locale() const;
    void setLocale(const QLocale& locale);
    QString language() const;
    int country() const;
    // The edition's country code 7 is the British edition.
    bool isGreatBritain() const;
    QString currency() const;
    QString affiliateID() const;

    // Ordering and order CD.
    int orderWays() const;
    int outlets() const;
    QString orderCDValue(const QString& name, const QString& defaultValue) const;
    QString orderCDVolumeName() const;
    QString orderCDApplication() const;
    QString orderCDPublisher() const;
    // "windows" and "linux" (this build writes ISO images) read "isoimage"
    // (default: key-account text 6 + ".iso"); other words read "dmgimage"
    // (default "order.dmg").
    QString orderCDImageName(const QString& platform) const;
    // The order-CD image name of this build (the ISO entry).
    QString orderCDImageName() const;
    QList<int> paperTypes() const;
    bool hidePricesForCDOrders() const;
    bool allowFormBasedPaymentRetry() const;
    bool bankAccountOwnerHasToBeCustomer() const;
    bool enableCoupons() const;
    QString acceptNewsLetterURL() const;
    bool acceptNewsLetter() const;
    bool offerNewsLetter() const;
    int defaultImageSize() const;
    int defaultImageSizePremium() const;
    // For "foto", "fun", "printfun", "poster", "book", "card",
    // "premiumfoto", "canvas" in this order: the key-account number of the
    // first root child whose "type" names the word, 0 when none.
    QList<int> keyAccountNumbersByType() const;

    // Feature switches and defaults.
    bool useFlickrService() const;
    bool useLocrService() const;
    bool useQuandisService() const;
    bool useGeonamesService() const;
    bool useDockWindowForTwoLinePolitics() const;
    bool webAlbumEnabled() const;
    bool webAlbumDefault() const;
    bool warnTiger() const;
    int fotoModeEnterDialogDefault() const;
    bool showFotoModeEnterDialog() const;
    bool abkDefault() const;
    bool helpLinesDefault() const;
    bool imageDVDEnabled() const;
    QString imageDVDURL() const;
    // The add-on catalogue server ("addoncatalogue", attribute "url").
    QString addOnCatalogueURL() const;
    // The lab's service domain that short server names are put into
    // ("labdomain"; empty: none).
    QString labDomain() const;
    // The addresses the connectivity probe tries after the order server
    // ("probeaddresses", one "address" child each; none: only the server).
    QStringList probeAddresses() const;
    bool croppingEnabled() const;
    // 2 for classic 2:3, 1 for the picture's own format.
    int defaultCropping() const;
    bool premiumIndexTitle() const;
    bool productLineEnabled(int group) const;
    // Whether the product group (a product-type flag) carries the brand in
    // its heading: the attribute "enabled" of the group's "zelk…" element;
    // a group without element, or a flag without element name, is branded.
    bool isGroupBranded(int group) const;
    bool showTipOfTheDay() const;
    bool forcePriceUpdate() const;
    bool forceUpdate() const;
    // The switch "hunspell"/"enabled" and at least one dictionary.
    bool hunspellEnabled() const;
    // Base names of the "*.dic" files in the resource folder "international/".
    QStringList dictionaries() const;

    // The process locale for the "language" and "country" texts of the file.
    // The country is the edition's country number (the numbering of the
    // toolkit the editions were first written for), mapped through our own
    // table; see territoryForCountryCode.
    static QLocale buildLocale(const QString& language, const QString& country);
    // The territory of an edition's country number; AnyTerritory for a
    // number the table does not know.
    static QLocale::Territory territoryForCountryCode(int code);

private:
    ETApplicationConfig();

    QString cachedText(QString& field, const QString& tag);
    bool exactTrue(const QString& tag) const;
    // Puts the service elements of the services file into the tree read;
    // false when the file cannot be read.
    bool applyServicesFile();

    QString m_protocol;
    QString m_server;
    QString m_programName;
    bool m_validateServerCertificate = true;
    QString m_clientID;
    QString m_keyAccountName;
    QString m_supportMail;
    QString m_supportMailPhotoBook;
    QString m_supportMailPhotos;
    QLocale m_locale;
    int m_printResolution = 300;
    bool m_exifOrientation = true;
    QString m_servicesFile;
};
