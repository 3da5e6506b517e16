// The assistant's choice of page backgrounds: white, black, three strengths
// of coloured backgrounds (each with up to three examples of the theme's
// "Multicolor" backgrounds) and the user's own pictures where an event spans
// a double page. The value is the OR of the ticked boxes' bits.
#pragma once

#include "ETTemplateList.h"

#include <QGroupBox>
#include <QHash>
#include <QList>

class QCheckBox;
class QGridLayout;
class QLabel;

class ETAutoBookGroupBoxBackground : public QGroupBox
{
    Q_OBJECT

public:
    // Without the theme's normal backgrounds only "weiß" can be changed.
    ETAutoBookGroupBoxBackground(QWidget* parent, int normalBackgrounds);

    int value() const;
    // Ticks the boxes of the bits; ignored in black-only mode.
    void setValue(int value);
    // For products that come only with black pages: every box disabled,
    // only "schwarz" ticked, and a text that says why.
    void setBlackOnly();
    bool isBlackOnly() const;
    // The example backgrounds shown for a fading value.
    ETTemplateList examples(int fading) const { return m_shown.value(fading); }
    QCheckBox* checkBox(int bit) const;

public slots:
    void setToSavedValues();

private:
    void addExamples(QGridLayout* grid, int row, int fading);

    int m_normalBackgrounds;
    QList<QCheckBox*> m_boxes;
    QLabel* m_description = nullptr;
    ETTemplateList m_multicolor;
    bool m_multicolorRead = false;
    QHash<int, ETTemplateList> m_shown;
};
