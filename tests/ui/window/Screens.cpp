/*
 * Takes a program that has not been started to a screen given by name, using the clicks and typing
 * of a user. names() lists the names and open() accepts them; both read the screens behind the
 * login from one table, while the agreement, profile, login and delete question have code of their
 * own in open(). What decides the first screen is written to the data file before the start, since
 * the start-up code chooses by it. addRecords() works apart from this and fills the books of a
 * form that is already open.
 */
#include "ui/window/Screens.h"

#include "support/TestApp.h"
#include "support/Ui.h"

#include "data/books/BookDescriptor.h"
#include "ui/books/Form3.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QCheckBox>
#include <QHash>
#include <functional>

namespace {

// Saves through the editor, so that the list has a row 0 to click afterwards.
void addPassword(Form4& form) {
    Ui::click(form, "Command1");
    Ui::click(form, "cmdAddPassword");
    Ui::type(form, "txtURL", QStringLiteral("Bank"));
    Ui::type(form, "txtUserName", QStringLiteral("bob"));
    Ui::type(form, "txtPassword", QStringLiteral("hunter2"));
    Ui::click(form, "cmdPasswordSave");
}

using Steps = std::function<void(Form4&)>;

// The returned function keeps its own copy of the list, but only the pointers are copied: the
// names must be string literals or live as long as the function does.
Steps clicks(const QList<const char*>& buttons) {
    return [buttons](Form4& form) {
        for (const char* button : buttons)
            Ui::click(form, button);
    };
}

// What the user does after the login to reach each screen.
const QList<QPair<QString, Steps>>& loggedInScreens() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // good. The order here is also the order of names().
    static const QList<QPair<QString, Steps>> screens = {
        {QStringLiteral("splash"), [](Form4&) {}},
        {QStringLiteral("passwords"), clicks({"Command1"})},
        {QStringLiteral("passwords editor"),
         [](Form4& form) {
             // A new data file has no password to view, so one is added before its row is clicked.
             addPassword(form);
             Ui::clickRow(form, "List1", 0);
         }},
        {QStringLiteral("phones editor"), clicks({"Command2", "cmdAddPhone"})},
        {QStringLiteral("e-mails editor"), clicks({"Command3", "cmdEmailAdd"})},
        {QStringLiteral("addresses"), clicks({"Command4"})},
        {QStringLiteral("addresses editor"), clicks({"Command4", "cmdAddressesAdd"})},
        {QStringLiteral("business cards"), clicks({"Command7"})},
        {QStringLiteral("business cards editor"), clicks({"Command7", "cmdAddBusiness"})},
        {QStringLiteral("notes"), clicks({"Command5"})},
        {QStringLiteral("notes editor"), clicks({"Command5", "cmdAddNote"})},
        {QStringLiteral("manage"), clicks({"Command6"})},
        {QStringLiteral("manage over passwords"), clicks({"Command1", "Command6"})},
        {QStringLiteral("print features"), clicks({"Command6", "cmdPrintControl"})},
        {QStringLiteral("security"), clicks({"Command6", "cmdProfile"})},
        {QStringLiteral("security editing"),
         clicks({"Command6", "cmdProfile", "chkChangeUserPass"})},
    };
    return screens;
}

} // namespace

void Screens::addRecords(Form4& form) {
    for (const BookDescriptor* book : Books::all()) {
        BookRecord record;
        // Fills whatever fields the book describes, so a new field needs no change here. z_Date is
        // the exception and is stored as Null, since "Entry" is no date.
        for (const FieldDescriptor& field : book->fields)
            record.set(field.column, field.column == QLatin1String("z_Date")
                                         ? std::nullopt
                                         : std::optional<QString>(QStringLiteral("Entry")));
        // Set after the loop, so that these values replace "Entry" in the passwords book.
        if (book->number == Books::passwords().number) {
            record.set(QStringLiteral("z_a"), QStringLiteral("bob"));
            record.set(QStringLiteral("z_b"), QStringLiteral("hunter2"));
        }
        form.context().store(*book).insert(record);
    }
    // The records went straight to the stores, so the lists show them only once they are read
    // again; one reading after the last book is enough.
    form.context().reloadLists();
}

QStringList Screens::names() {
    QStringList names = {QStringLiteral("agreement"), QStringLiteral("profile"),
                         QStringLiteral("login")};
    for (const auto& screen : loggedInScreens())
        names << screen.first;
    // Added by hand because open() returns another window for it, which the steps in the table
    // cannot do.
    return names << QStringLiteral("delete question");
}

// Returns the window that shows the screen: the question for "delete question", the main form
// otherwise. Both belong to the test and must not be used after it.
QWidget& Screens::open(TestApp& test, const QString& name) {
    if (name == QLatin1String("profile"))
        test.execute(QStringLiteral("UPDATE tblLogonInfo SET z_download_date = ?"),
                     {QStringLiteral("2026-01-01T10:00:00")});
    if (name == QLatin1String("agreement") || name == QLatin1String("profile")) {
        Form4& form = test.start();
        // The steps need an active window for the keyboard focus. This function must return a
        // reference and so cannot just fail, which is why it ends the run.
        if (!Ui::bringUp(form))
            qFatal("the window did not become active");
        return form;
    }
    // With an account in the file the start stops at the login, and start() leaves it there.
    if (name == QLatin1String("login"))
        test.addAccount(QStringLiteral("alice"), QStringLiteral("Secret1"));
    Form4& form = name == QLatin1String("login") ? test.start() : test.startLoggedIn();
    if (!Ui::bringUp(form))
        qFatal("the window did not become active");
    if (name == QLatin1String("delete question")) {
        addPassword(form);
        Ui::clickRow(form, "List1", 0);
        Ui::click(form, "cmdDeletePassword");
        // The click returns while the question is still open, so it can be waited for and handed
        // out. The form keeps ownership of it.
        if (!QTest::qWaitForWindowActive(form.form3.get()))
            qFatal("the question did not become active");
        return *form.form3;
    }
    // The names in the table differ, so one entry at most runs. A name found nowhere leaves the
    // form as the login left it.
    for (const auto& screen : loggedInScreens()) {
        if (screen.first == name)
            screen.second(form);
    }
    return form;
}
