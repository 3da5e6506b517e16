#pragma once

#include "ETCountry.h"

#include <QDomElement>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

// The countries the lab delivers to, from the countries section of the
// master key account's ordering details "orderingdetails<N>.xml": their
// names in file order, ids, postal-code patterns and states. The address
// forms offer only these countries. The program's registry reads the file
// once, on first use, and keeps it for the run: a newer file downloaded
// later counts from the next start. Every look-up compares exactly
// (case-sensitive) and answers from the first country that matches; a
// missing or broken file leaves no countries and every answer empty.
class ETCountryRegistry
{
public:
    // The program's registry, read from the ordering details on first use.
    static ETCountryRegistry* instance();
    // "orderingdetails<N>.xml" of the master key account N.
    static QString fileName();

    // No countries.
    ETCountryRegistry() = default;
    // The countries of an ordering-details file.
    explicit ETCountryRegistry(const QFileInfo& file);
    // The countries below a parsed ordering-details document element.
    explicit ETCountryRegistry(const QDomElement& documentElement);

    QList<ETCountry> countries() const { return m_countries; }
    QStringList countryNames() const;
    // Of the first country of that name; empty when none has it.
    QString idOfName(const QString& name) const;
    QString zipPatternOfName(const QString& name) const;
    QStringList stateNamesOfCountry(const QString& countryName) const;
    // The name the first country (in file order) having a state of that id
    // gives it; empty when none has it.
    QString stateNameOfId(const QString& stateId) const;
    // The id the first country having a state of that name gives it.
    QString stateIdOfName(const QString& stateName) const;
    // Some country lists a state.
    bool hasStates() const;
    // Some country has a postal-code pattern (the forms then show a zip
    // field).
    bool hasZipPatterns() const;
    // The name of the country whose id is the customer configuration's
    // primary country; the first country's when it names none of them;
    // empty without countries.
    QString defaultCountryName() const;
    // The first country of that name; null when none has it.
    const ETCountry* countryOfName(const QString& name) const;

private:
    void read(const QDomElement& documentElement);

    QList<ETCountry> m_countries;
};
