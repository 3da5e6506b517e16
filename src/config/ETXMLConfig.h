#pragma once

#include <QDomElement>
#include <QDomNode>
#include <QString>
#include <QStringList>

// Base of every read-only XML configuration file ("default.xml",
// "keyaccount.xml", "version.xml", "currencies.xml", "customer.xml",
// "appearance.xml" and the product-type configurations). Keys are the direct
// children of the root element; getters read the DOM on every call.
class ETXMLConfig
{
public:
    ETXMLConfig(const QString& fileName, bool fallback);
    virtual ~ETXMLConfig();

    virtual void load();
    bool openFile(const QString& fileName);
    void setFileName(const QString& fileName);
    QString fileName() const { return m_fileName; }
    QDomElement rootElement() const { return m_root; }

    QDomNode namedElement(const QString& tag) const;
    QString getText(const QString& tag, const QString& defaultValue = QString()) const;
    QString getAttribute(const QString& tag, const QString& attribute, const QString& defaultValue = QString()) const;
    int getIntAttribute(const QString& tag, const QString& attribute, int defaultValue) const;
    double getDoubleAttribute(const QString& tag, const QString& attribute, double defaultValue) const;
    bool getBoolAttribute(const QString& tag, const QString& attribute, bool defaultValue) const;
    int getYesNoAttribute(const QString& tag, const QString& attribute, int defaultValue) const;

    // "yes"/"true"/"1" and "no"/"false"/"0" in any case, blanks ignored; any
    // other text is true exactly when it names this build's platform word.
    static bool toBool(const QString& value, bool defaultValue);

    static QDomNode findChildByAttribute(const QDomNode& parent, const QString& attribute, const QString& value);
    static QDomNode findChildByText(const QDomNode& parent, const QString& text);
    static bool hasChildWithText(const QDomNode& parent, const QString& text);
    QStringList getChildTexts(const QString& tag) const;
    static int countChildren(const QDomNode& node);

private:
    void loadBase();

    bool m_fallback;
    QString m_fileName;
    QDomElement m_root;
};
