// A scripted answer source for the requester: while it lives, every message
// box, dialog and file chooser of ETRequesterController is answered at once
// from a queue of scripted answers, and what was asked is recorded (title,
// text, icon, buttons with their texts, default button, check boxes, file
// chooser settings). No window is ever waited for: a window without a
// scripted answer is closed without a choice (a file chooser is cancelled)
// and noted in errors(). One made while another lives answers in its
// place until it ends, and then gives the windows back to the other (a
// test's own answers for one click inside the answers for a whole run).
//
//   ZelkScriptedRequester scripted;
//   scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
//   QVERIFY(ETRequesterController::instance()->askRestoreCart());
//   QCOMPARE(scripted.lastRequest().title, QStringLiteral("Achtung"));
//   QVERIFY(scripted.errors().isEmpty());
#pragma once

#include "ETRequesterAnswerSource.h"

#include <QFileDialog>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

class ZelkScriptedRequester : public ETRequesterAnswerSource
{
public:
    // What one window asked.
    struct Request
    {
        enum Kind { MessageBox, Dialog, OpenFile, SaveFile, ExistingDirectory };
        Kind kind = MessageBox;
        // The window's class (QMessageBox, QDialog, ETDecisionDialog ...).
        QString className;
        QString title;
        // Message boxes: the text. Dialogs: the texts of all labels, joined
        // by "\n".
        QString text;
        QStringList labels;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Buttons: standard buttons in the order of their codes, then the
        // buttons of their own (code NoButton); texts as shown.
        QList<QMessageBox::StandardButton> buttons;
        QStringList buttonTexts;
        // The default button: its code (NoButton for a button of its own or
        // none) and its text (empty when there is none).
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QString defaultButtonText;
        QStringList checkBoxTexts;
        QWidget* parent = nullptr;
        Qt::WindowFlags windowFlags;
        bool modal = false;
        // Whether the window was run on the GUI thread.
        bool onGuiThread = true;
        // File choosers.
        QString directory;
        QString selectedFile;
        QString filter;
        QString defaultSuffix;
        QFileDialog::Options options;
        // What the script answered ("Yes", a button text, a path, "cancel" ...).
        QString answeredWith;

        // The text shown on the button with the code; empty when none.
        QString textOf(QMessageBox::StandardButton button) const;
    };

    class Answer
    {
    public:
        // Presses the standard button with the code.
        static Answer button(QMessageBox::StandardButton code);
        // Presses the button showing the text ("&" mnemonics ignored).
        static Answer buttonText(const QString& text);
        // Presses Return: the default button answers.
        static Answer returnKey();
        // Presses Escape: a box answers with its escape button, a dialog is
        // closed without a choice.
        static Answer escapeKey();
        // A file chooser: the name typed or chosen. A relative name counts
        // from the chooser's folder; a save chooser appends its default
        // suffix to a file name without "." as the toolkit's chooser does.
        static Answer file(const QString& path);
        // A file chooser is cancelled.
        static Answer cancel();
        // Ticks the check box with the text (the first one when empty)
        // before the button is pressed.
        Answer& tick(const QString& checkBoxText = QString());

        enum Kind { Button, ButtonText, ReturnKey, EscapeKey, File, Cancel };
        Kind kind = Cancel;
        QMessageBox::StandardButton code = QMessageBox::NoButton;
        QString text;
        bool tickCheckBox = false;
        QString checkBoxText;
    };

    // Installs itself as the requester's answer source.
    ZelkScriptedRequester();
    // Restores the real windows.
    ~ZelkScriptedRequester() override;

    ZelkScriptedRequester& operator<<(const Answer& answer);
    void enqueue(const Answer& answer);
    int pendingAnswers() const;

    QList<Request> requests() const;
    Request lastRequest() const;
    int count() const;
    // Forgets the recorded requests, the errors and the pending answers.
    void clear();
    // Windows without an answer and answers that did not fit their window.
    QStringList errors() const;

    // The answer of the progress window's cancel button (false by default).
    void setProgressCanceled(bool canceled);
    int progressQueries() const;

    // Called for each window after it was recorded and before it is
    // answered, while it is "open".
    void setOnRequest(std::function<void(const Request&)> callback);
    // Called with each dialog after it was recorded and before the scripted
    // answer presses its button: fills the dialog's widgets as a user would.
    void setOnDialog(std::function<void(QDialog*)> callback);

    void execMessageBox(QMessageBox* box) override;
    int execDialog(QDialog* dialog) override;
    QString execFileDialog(const FileRequest& request) override;
    bool progressCanceled(QProgressDialog* dialog) override;

private:
    bool takeAnswer(Answer* answer, const QString& what);
    void record(const Request& request);
    void addError(const QString& error);

    mutable std::mutex m_mutex;
    QList<Answer> m_answers;
    QList<Request> m_requests;
    QStringList m_errors;
    bool m_progressCanceled = false;
    int m_progressQueries = 0;
    std::function<void(const Request&)> m_onRequest;
    std::function<void(QDialog*)> m_onDialog;
};
