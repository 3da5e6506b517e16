#pragma once

#include "ETOnlineService.h"

// The online photo service locr.
class ETLocrAPI : public ETOnlineService
{
    Q_OBJECT

public:
    static ETLocrAPI* instance();

    QString name() const override;

private:
    ETLocrAPI() = default;
};
