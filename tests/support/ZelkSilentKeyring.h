// A place for the program's secrets that never answers, as on a desktop
// where no keyring runs: every read, write and removal fails.
#pragma once

#include "ETSecretBackend.h"

class ZelkSilentKeyring : public ETSecretBackend
{
public:
    Result read(const QString&, QString*) override { return Result::Failed; }
    Result write(const QString&, const QString&) override { return Result::Failed; }
    Result remove(const QString&) override { return Result::Failed; }
    QString description() const override { return QStringLiteral("silent keyring"); }
};
