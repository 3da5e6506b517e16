#include "ETPDFPrinter.h"

ETPDFPrinter* ETPDFPrinter::instance()
{
    static ETPDFPrinter printer;
    return &printer;
}
