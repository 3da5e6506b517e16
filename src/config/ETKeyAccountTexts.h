#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// The numbered brand texts of the edition (company name, program name,
// default file names, assistant names, ...). Every entry passes through the
// translation mechanism in the context "ETKeyAccountTexts", so an edition
// for another partner only ships a translation file. The texts are
// translated once, when the table is created: install the translators
// before the first instance() call.
class ETKeyAccountTexts : public QObject
{
    Q_OBJECT
public:
    static ETKeyAccountTexts* instance();

    // The entry of a key; an empty text for a key that is not in the table.
    QString text(int key) const;
    // Default name of the order-CD image: entry 6 followed by ".iso".
    QString isoFileName() const;
    // File-dialog filter for projects: entry 3 followed by " (*.qpt)".
    QString projectFileFilter() const;

private:
    ETKeyAccountTexts();

    QMap<int, QString> m_texts;
};
