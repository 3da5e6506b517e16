// The assistant's choice of how pictures are grouped into events: many small
// events close together (mode 0), a few larger ones (mode 2) or the order of
// the file names (mode 4), each shown with small examples.
#pragma once

#include "ETProductType.h"

#include <QGroupBox>

#include <memory>

class QButtonGroup;

class ETAutoBookGroupBoxClustering : public QGroupBox
{
    Q_OBJECT

public:
    ETAutoBookGroupBoxClustering(QWidget* parent, const ETProductType& type);
    ~ETAutoBookGroupBoxClustering() override;

    // The selected mode.
    int value() const;
    // Selects the mode; a mode without button leaves the choice.
    void setValue(int id);
    QButtonGroup* buttonGroup() const { return m_group.get(); }

public slots:
    void setToSavedValues();

private:
    std::unique_ptr<QButtonGroup> m_group;
};
