// The card of one GeoNames entry on the result page: title, summary, links
// to the article and to its authors, position, elevation and population.
// Every text of the reply is shown as plain text; a link is made only for
// an http or https address.
#pragma once

#include <QGroupBox>

class ETGeonamesRequestItem;
class QLabel;

class ETGeonamesItem : public QGroupBox
{
    Q_OBJECT

public:
    explicit ETGeonamesItem(QWidget* parent);
    ~ETGeonamesItem() override;

    void setItem(const ETGeonamesRequestItem& item);

    QLabel* titleLabel() const { return m_title; }
    QLabel* summaryLabel() const { return m_summary; }
    QLabel* articleLabel() const { return m_article; }
    QLabel* authorsLabel() const { return m_authors; }
    QLabel* latitudeLabel() const { return m_latitude; }
    QLabel* longitudeLabel() const { return m_longitude; }
    QLabel* elevationLabel() const { return m_elevation; }
    QLabel* populationLabel() const { return m_population; }

    // The article's address when it may be linked (http or https); empty
    // otherwise.
    static QString linkableAddress(const QString& wikipediaUrl);

private:
    QLabel* m_title;
    QLabel* m_summary;
    QLabel* m_article;
    QLabel* m_authors;
    QLabel* m_latitude;
    QLabel* m_longitude;
    QLabel* m_elevation;
    QLabel* m_population;
};
