/*
 * Keeps the file name as the button's text and sends it on a click, so changing the text changes
 * the reported file.
 */
#include "ETShowRecentFileButton.h"

ETShowRecentFileButton::ETShowRecentFileButton(const QString& filename, QWidget* parent)
    : QPushButton(filename, parent)
{
    connect(this, &QPushButton::clicked, this, &ETShowRecentFileButton::buttonClicked);
}

ETShowRecentFileButton::~ETShowRecentFileButton() = default;

void ETShowRecentFileButton::buttonClicked()
{
    emit recentFileClicked(text());
}
