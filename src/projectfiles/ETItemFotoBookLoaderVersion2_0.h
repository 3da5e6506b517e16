#pragma once

#include "ETItemFotoBookLoaderVersion3_0.h"

// Reads project files of version "2.0": the reader of version 3.0 without
// what 3.0 added (product parameter, order-copy flag, alpha masks, the
// online-service login); the z-position of an area is stored without a
// change notification and cliparts announce their settings at once.
class ETItemFotoBookLoaderVersion2_0 : public ETItemFotoBookLoaderVersion3_0
{
public:
    static ETItemFotoBookLoaderVersion2_0* instance();

protected:
    ETItemFotoBookLoaderVersion2_0() = default;

    QString readerName() const override;
    bool readsVersion3Additions() const override;
};
