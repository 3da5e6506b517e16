#pragma once

#include "ETController.h"

// The controller of the prints mode: the product group whose order it shows.
class ETFotoModeController : public ETController
{
    Q_OBJECT

public:
    static ETFotoModeController* instance();

    int productGroup() const { return m_productGroup; }
    void setProductGroup(int group);

signals:
    void productGroupChanged(int group);

private:
    ETFotoModeController();

    int m_productGroup = 0;
};
