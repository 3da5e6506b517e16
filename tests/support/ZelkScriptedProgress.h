// A progress display for the tests of long operations: it records the
// labels, maxima and steps it is given, and reports a cancel once the
// steps reach a chosen count or a chosen label appears (never by default).
#pragma once

#include "ETProgressDisplay.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class ZelkScriptedProgress : public ETProgressDisplay
{
public:
    void setProgress(int value) override
    {
        this->value = value;
        values << value;
    }
    void increaseProgress(int steps) override
    {
        value += steps;
        increases << steps;
        increasesUnder[labels.isEmpty() ? QString() : labels.last()] << steps;
        total += steps;
    }
    bool wasCanceled() override
    {
        ++cancelQuestions;
        if ((cancelAfterSteps >= 0 && total >= cancelAfterSteps)
            || (!cancelAtLabel.isEmpty() && labels.contains(cancelAtLabel)))
            cancelled = true;
        return cancelled;
    }
    void setLabelText(const QString& text) override { labels << text; }
    void setMaximum(int maximum) override { maxima << maximum; }

    int cancelAfterSteps = -1;
    QString cancelAtLabel;
    bool cancelled = false;
    int value = 0;
    int total = 0;
    int cancelQuestions = 0;
    QList<int> values;
    QList<int> increases;
    // The steps given while each label was the last one set.
    QMap<QString, QList<int>> increasesUnder;
    QList<int> maxima;
    QStringList labels;
};
