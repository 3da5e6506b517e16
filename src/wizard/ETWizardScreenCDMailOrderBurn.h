// The page after the processing of a CD order sent by mail: thanks the
// user, says where the written image lies (when the burner wrote only an
// image), and gives the postal address to which the disc is sent. It shows
// in that path whatever the wizard's state, on the page of the CD-final
// screen. The lab has the order by then: a cancel here is none, the user is
// told that the order stands and what is left to do.
#pragma once

#include "ETWizardScreenCDFinal.h"

class ETWizardScreenCDMailOrderBurn : public ETWizardScreenCDFinal
{
    Q_OBJECT

public:
    explicit ETWizardScreenCDMailOrderBurn(ETWizard* wizard);
    ~ETWizardScreenCDMailOrderBurn() override;

    bool atShow() override;
    bool appropriate() override;

public slots:
    bool cancel() override;
};
