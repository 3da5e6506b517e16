/*
 * Keeps one ETInfoCheckBox per step in a map keyed by the step's single-bit flag. setSteps()
 * builds the lines from a bit mask; beginAction() and endAction() then find a line by the same
 * flag and change its picture.
 */
#include "ETInfoCheckBoxStack.h"

#include "ETInfoCheckBox.h"

#include <QVBoxLayout>

ETInfoCheckBoxStack::ETInfoCheckBoxStack(QWidget* parent, const QString& name)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_stepTexts.insert(1, tr("Daten zusammenstellen"));
    m_stepTexts.insert(2, tr("Image erzeugen"));
    m_stepTexts.insert(4, tr("Laser kalibrieren"));
    m_stepTexts.insert(16, tr("Daten auf CD schreiben"));
    m_stepTexts.insert(32, tr("Session schließen"));
    m_stepTexts.insert(64, tr("CD prüfen"));
    m_stepTexts.insert(128, tr("CD finalisieren"));
    setObjectName(name);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
}

void ETInfoCheckBoxStack::setSteps(uint flags)
{
    uint unhandled = flags;
    // Ends once the highest set bit is handled: flags 19 (1 + 2 + 16) visit 1, 2, 4, 8 and 16, add
    // lines for 1, 2 and 16, and drop old lines of 4 and 8.
    for (uint bit = 1; unhandled != 0; bit <<= 1) {
        // A line shown before for this step goes in either case, so that
        // setting the steps again does not show a step twice.
        if (ETInfoCheckBox* old = m_boxes.take(bit))
            delete old;
        if (flags & bit) {
            auto* box = new ETInfoCheckBox(m_stepTexts.value(bit), this);
            box->setDone(false);
            m_layout->addWidget(box);
            m_boxes.insert(bit, box);
            unhandled &= ~bit;
        }
    }
}

void ETInfoCheckBoxStack::beginAction(uint action)
{
    // A flag without a line, or several flags combined, finds no box and is ignored.
    if (ETInfoCheckBox* box = m_boxes.value(action, nullptr)) {
        box->setFocus();
        box->setWorking();
    }
}

void ETInfoCheckBoxStack::endAction(uint action)
{
    if (ETInfoCheckBox* box = m_boxes.value(action, nullptr))
        box->setDone(true);
}
