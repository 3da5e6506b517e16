/*
 * Builds the DVD slideshow article, replacing the default flags 7 with 0.
 */
#include "ETProductImageDVD.h"

ETProductImageDVD::ETProductImageDVD(int keyAccount, const QDomElement& element)
    : ETProductAbstract(keyAccount, element)
{
    setFlags(0);
}

ETProductImageDVD::~ETProductImageDVD() = default;
