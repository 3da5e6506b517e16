#pragma once

#include "ETOnlineService.h"

// The online photo service Mediacenter.
class ETMediacenterAPI : public ETOnlineService
{
    Q_OBJECT

public:
    static ETMediacenterAPI* instance();

    QString name() const override;

private:
    ETMediacenterAPI() = default;
};
