#include "ETDocumentSavedState.h"

#include "ETItemFotoBookLoaderVersion3_0.h"
#include "ETImage.h"
#include "ETPhotoFunModel.h"

#include <QDir>
#include <QRegularExpression>

void ETDocumentSavedState::remember(ETPhotoFunModel* model, int historyStep)
{
    if (!model || model->isDirty() || historyStep < 0) {
        forget();
        return;
    }
    myModel = model;
    myStep = historyStep;
    myText = textOf(model);
}

void ETDocumentSavedState::forget()
{
    myModel.clear();
    myStep = -1;
    myText.clear();
}

bool ETDocumentSavedState::isBackAt(ETPhotoFunModel* model, int historyStep) const
{
    // A picture the save left out, back on the disk now, is one the file
    // lacks: the same text is not the saved document then.
    return model && myModel == model && myStep >= 0 && historyStep == myStep && textOf(model) == myText
        && !model->leftOutPictureIsBack();
}

QString ETDocumentSavedState::textOf(ETPhotoFunModel* model)
{
    const ETItemFotoBookLoaderVersion3_0::DocumentCopy copy =
        ETItemFotoBookLoaderVersion3_0::instance()->renderDocumentCopy(model);
    QString text = copy.text;
    // The time of writing is no part of the document.
    static const QRegularExpression saveTime(QStringLiteral(" savetime=\"[^\"]*\""));
    text.remove(saveTime);
    // A picture stands in the text by the file it shows from: its copy in
    // the project's picture folder once saved, its own file again while no
    // page shows it (an undo takes it off a page and puts it back). The
    // same picture is named by its own file either way. The copy names each
    // file as its whole path and, from the root folder, without the first
    // "/"; both forms are quoted attribute values.
    const QDir root = QDir::root();
    for (auto it = copy.pictures.cbegin(); it != copy.pictures.cend(); ++it) {
        const QString shown = it.key();
        const QString own = it.value() ? it.value()->sourceFile().absoluteFilePath() : shown;
        if (own.isEmpty() || own == shown)
            continue;
        const auto quoted = [](const QString& value) { return QLatin1Char('"') + value.toHtmlEscaped() + QLatin1Char('"'); };
        text.replace(quoted(shown), quoted(own));
        text.replace(quoted(QDir::fromNativeSeparators(root.relativeFilePath(shown))),
                     quoted(QDir::fromNativeSeparators(root.relativeFilePath(own))));
    }
    return text;
}
