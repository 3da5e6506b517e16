#pragma once

#include "ETProductAbstract.h"

// A product of a print-fun article (an article element with a "printfun"
// child): photo books, calendars, the memory game.
class ETProductPrintFun : public ETProductAbstract
{
public:
    ETProductPrintFun(int keyAccount, const QDomElement& element);
    ~ETProductPrintFun() override;

    bool isPrintFun() const override;

    // The "type" of the "printfun" child; empty without.
    QString printFunType() const { return m_printFunType; }

private:
    QString m_printFunType;
};
