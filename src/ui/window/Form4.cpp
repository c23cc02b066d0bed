#include "ui/window/Form4.h"

#include "cipher/basBlfArrays.h"
#include "cipher/basBlowfishFns.h"
#include "data/books/BookDescriptor.h"
#include "data/books/BookStore.h"
#include "ui/books/AddressBook.h"
#include "ui/books/BookListView.h"
#include "ui/books/BookSection.h"
#include "ui/books/BusinessCardsBook.h"
#include "ui/books/ContactBook.h"
#include "ui/books/Form3.h"
#include "ui/books/NotesBook.h"
#include "ui/books/PasswordsBook.h"
#include "ui/manage/CredentialsPanel.h"
#include "ui/manage/ManageSection.h"
#include "ui/manage/PrintFeaturesPanel.h"
#include "ui/manage/TransferButtons.h"
#include "ui/start/AgreementFrame.h"
#include "ui/start/AppServices.h"
#include "ui/start/LoginFrame.h"
#include "ui/start/SplashFrame.h"
#include "ui/start/UserSetUpFrame.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Picture.h"
#include "ui/widgets/PictureIconEngine.h"
#include "ui/widgets/PreviewPresenter.h"
#include "ui/widgets/ScrollingCanvas.h"
#include "ui/widgets/SecretClipboard.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/WindowPlacement.h"
#include "ui/window/Accessibility.h"
#include "ui/window/Context.h"
#include "ui/window/KeyActions.h"
#include "ui/window/MakerLink.h"
#include "ui/window/WindowShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

// The window's outer size is given in twips; the title bar and borders of a classic window
// take this much of it.
constexpr int NonClientWidth = 120;
constexpr int NonClientHeight = 510;
// The window's outer size once it is laid out.
constexpr int WindowWidth = 11200;
constexpr int WindowHeight = 5340;

// How soon a list that could not be read is read again.
constexpr int ReadListsRetryMs = 2000;

const QString WindowCaption = QStringLiteral(" Cofferly2.2");
const QString LockedCaption = QStringLiteral("    System Locked");

// The steps of the splash prompt, one per tick.
const std::array<QString, 22> SplashSteps = {
    QStringLiteral("<<"),
    QStringLiteral("<< P"),
    QStringLiteral("<< Pr"),
    QStringLiteral("<< Pre"),
    QStringLiteral("<< Pres"),
    QStringLiteral("<< Press"),
    QStringLiteral("<< Press a"),
    QStringLiteral("<< Press an"),
    QStringLiteral("<< Press any"),
    QStringLiteral("<< Press any b"),
    QStringLiteral("<< Press any bu"),
    QStringLiteral("<< Press any but"),
    QStringLiteral("<< Press any butt"),
    QStringLiteral("<< Press any butto"),
    QStringLiteral("<< Press any button"),
    QStringLiteral("<< Press any button t"),
    QStringLiteral("<< Press any button to"),
    QStringLiteral("<< Press any button to b"),
    QStringLiteral("<< Press any button to be"),
    QStringLiteral("<< Press any button to beg"),
    QStringLiteral("<< Press any button to begi"),
    QStringLiteral("<< Press any button to begin."),
};

QPushButton* makeSectionButton(const QString& name, int left, int top, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(Twips::rect(left, top, 1095, 975));
    return button;
}

void setPictureButton(QPushButton* button, const QString& svg, const QString& tip) {
    button->setIcon(PictureIconEngine::icon(svg));
    button->setIconSize(Twips::size(720, 720));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
}

QLabel* makeHiddenLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setVisible(false);
    return label;
}

// Leaving the book shown asks first where its editor holds typing that no save has written;
// "Stay" keeps everything as it is.
bool booksMayBeLeft(const QList<BookSection*>& books) {
    return std::all_of(books.cbegin(), books.cend(),
                       [](BookSection* book) { return book->mayLeave(); });
}

} // namespace

Form4::Form4(AppServices& services)
    : QWidget(nullptr), context_(std::make_unique<Context>(services)),
      settings_(services.settings) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(WindowCaption);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    setFont(font);
    createCanvas();

    lblCommand = makeHiddenLabel(QStringLiteral("lblCommand"), this);
    lblUsername = makeHiddenLabel(QStringLiteral("lblUsername"), this);
    lblPassword = makeHiddenLabel(QStringLiteral("lblPassword"), this);

    createSectionButtons();
    createBookSections();
    frameManage = new ManageSection(*context_, canvas_);
    auto* transfers = new TransferButtons(*context_, frameManage);
    // Password Health's button opens the transfer buttons' second row, before the contacts'
    // two: above their frame, and reached by Tab in that order.
    frameManage->cmdPasswordHealth->raise();
    QWidget::setTabOrder(transfers->cmdImportPasswords, frameManage->cmdPasswordHealth);
    QWidget::setTabOrder(frameManage->cmdPasswordHealth,
                         transfers->findChild<QPushButton*>(QStringLiteral("cmdImportContacts")));
    createFrames(services);
    stackFrames();
    form3 = std::make_unique<Form3>(*context_, *this);
    connect(form3.get(), &Form3::answered, this, &Form4::returnFromDeleteDialog);
    connect(context_.get(), &Context::activity, this, &Form4::TimerReset);
    // Input in any window of the program restarts the count; once the lock has come, nothing
    // but a login starts it again.
    connect(context_.get(), &Context::inputSeen, this, [this] {
        if (Timer4->isActive() || frameLogin->isHidden())
            TimerReset();
    });
    connect(context_.get(), &Context::modeChanged, lblCommand, &QLabel::setText);
    connect(context_.get(), &Context::reloadRequested, this, [this] {
        emptyAllLists();
        Form_Activate();
    });
    connect(context_.get(), &Context::passwordEntryRequested, this, &Form4::openPasswordEntry);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(75);
    connect(Timer2, &QTimer::timeout, this, &Form4::Timer2_Timer);
    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer4->setInterval(65000);
    connect(Timer4, &QTimer::timeout, this, &Form4::Timer4_Timer);
    TimerReadLists = new QTimer(this);
    TimerReadLists->setObjectName(QStringLiteral("TimerReadLists"));
    TimerReadLists->setInterval(ReadListsRetryMs);
    TimerReadLists->setSingleShot(true);
    connect(TimerReadLists, &QTimer::timeout, this, &Form4::TimerReadLists_Timer);

    prepareKeyboard();
    Form_Load();
    WindowPlacement::restore(*this,
                             scroller_->windowSizeFor(Twips::size(WindowWidth - NonClientWidth,
                                                                  WindowHeight - NonClientHeight)),
                             settings_.windowGeometry);
    // Saved before the program ends, whichever way it ends.
    connect(context_.get(), &Context::exitRequested, this, &Form4::savePlacement);
}

void Form4::createCanvas() {
    scroller_ = new ScrollingCanvas(this);
    scroller_->setObjectName(QStringLiteral("Form4Scroller"));
    canvas_ = scroller_->canvas();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller_);
}

// The size and place of a window the user has seen; a settings file that cannot be written
// keeps the old ones, which is not worth a message while the program ends.
void Form4::savePlacement() {
    if (!shown_)
        return;
    try {
        settings_.storeWindowGeometry(saveGeometry());
    } catch (const std::runtime_error&) {
    }
}

// Once every control exists: the names a screen reader reads, the keys of the whole window
// and the dialog, and the shortcuts, which stay off until the login.
void Form4::prepareKeyboard() {
    for (QWidget* window : QList<QWidget*>{this, form3.get()}) {
        KeyActions::prepare(*window);
        Accessibility::nameControls(*window);
    }
    shortcuts_ = new WindowShortcuts(
        *this, bookSections(), *qobject_cast<PasswordsBook*>(framePasswordMain), *frameManage);
    connect(shortcuts_->actLock, &QAction::triggered, this, &Form4::Timer4_Timer);
}

// The shortcuts follow the focus, which still moves while the window is taken down: they go
// first, while the window is whole.
Form4::~Form4() {
    delete shortcuts_;
    shortcuts_ = nullptr;
}

void Form4::createSectionButtons() {
    Command1 = makeSectionButton(QStringLiteral("Command1"), 120, 240, canvas_);
    Command2 = makeSectionButton(QStringLiteral("Command2"), 1320, 240, canvas_);
    Command3 = makeSectionButton(QStringLiteral("Command3"), 120, 1320, canvas_);
    Command4 = makeSectionButton(QStringLiteral("Command4"), 1320, 1320, canvas_);
    Command7 = makeSectionButton(QStringLiteral("Command7"), 120, 2400, canvas_);
    Command5 = makeSectionButton(QStringLiteral("Command5"), 1320, 2400, canvas_);
    Command6 = makeSectionButton(QStringLiteral("Command6"), 120, 3480, canvas_);
    Command8 = makeSectionButton(QStringLiteral("Command8"), 1320, 3480, canvas_);
    setPictureButton(Command1, QStringLiteral("passwords"), QStringLiteral("Password List"));
    setPictureButton(Command2, QStringLiteral("phones"), QStringLiteral("Phone Book"));
    setPictureButton(Command3, QStringLiteral("emails"), QStringLiteral("Email List"));
    setPictureButton(Command4, QStringLiteral("addresses"), QStringLiteral("Address Book"));
    setPictureButton(Command7, QStringLiteral("cards"), QStringLiteral("Business Cards"));
    setPictureButton(Command5, QStringLiteral("notes"), QStringLiteral("Personal Notes"));
    Command6->setText(QStringLiteral("Manage"));
    Command6->setToolTip(QStringLiteral("Print settings, security, backup and transfers"));
    Command8->setText(QStringLiteral("Exit"));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form4::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form4::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form4::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form4::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Form4::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &Form4::Command8_Click);
    for (QPushButton* button : sectionButtons())
        Colors::setBackColor(button, Colors::buttonFace());
}

// Each book's section: the base's list, buttons and cycle, and the book's own detail frame.
void Form4::createBookSections() {
    framePasswordMain = new PasswordsBook(*context_, lblUsername, lblPassword, canvas_);
    framePhoneMain = ContactBook::phones(*context_, canvas_);
    frameEmailMain = ContactBook::emails(*context_, canvas_);
    frameAddressMAin = new AddressBook(*context_, canvas_);
    auto* cards = new BusinessCardsBook(*context_, canvas_);
    connect(cards, &BusinessCardsBook::sectionEntryRequested, this, &Form4::Command7_Click);
    frameBusinessMain = cards;
    frameNotesMain = new NotesBook(*context_, canvas_);
}

// The maker's link, the splash, the login and the first-run screens, and what follows each.
void Form4::createFrames(AppServices& services) {
    // Made after every section, so that Tab reaches the link below them last.
    Label48 = new MakerLink(services, canvas_);
    lblSplash = new SplashFrame(canvas_);
    frameLogin = new LoginFrame(*context_, services, canvas_);
    connect(frameLogin, &LoginFrame::loggedIn, this, &Form4::afterLogin);
    connect(frameLogin, &LoginFrame::loginRefused, this, &Form4::afterRefusedLogin);
    frameAgreement = new AgreementFrame(*context_, canvas_);
    txtLegal = frameAgreement->txtLegal;
    frameUserSetUp = new UserSetUpFrame(*context_, canvas_);
    frameSetUserProfile = frameUserSetUp->frameSetUserProfile;
    connect(frameAgreement, &AgreementFrame::accepted, this, [this] {
        frameUserSetUp->show();
        frameUserSetUp->txtSetUserName->setFocus();
    });
    // A lock while the first-run screens were shown found nothing to lock: the login that
    // follows them does not say so.
    connect(frameUserSetUp, &UserSetUpFrame::profileCreated, this, [this] {
        if (lblSplash->title() == LockedCaption)
            lblSplash->setTitle(QString());
        frameLogin->txtLoginName->setFocus();
    });
    for (QWidget* cover : QList<QWidget*>{frameLogin, frameAgreement, frameUserSetUp})
        cover->installEventFilter(this);
}

// Upper first: the first-run screens over everything, Manage over the books and the splash,
// the login over the section buttons.
void Form4::stackFrames() {
    for (BookSection* section : bookSections())
        section->raise();
    lblSplash->raise();
    frameManage->raise();
    frameLogin->raise();
    frameAgreement->raise();
    frameUserSetUp->raise();
}

QList<BookSection*> Form4::bookSections() const {
    return {framePasswordMain, framePhoneMain,    frameEmailMain,
            frameAddressMAin,  frameBusinessMain, frameNotesMain};
}

QList<QPushButton*> Form4::sectionButtons() const {
    return {Command1, Command2, Command3, Command4, Command5, Command6, Command7, Command8};
}

void Form4::setWindowTwips(int width, int height) {
    canvas_->setFixedSize(Twips::size(width - NonClientWidth, height - NonClientHeight));
}

QString Form4::randomStringGenerator() const {
    return randomKeyString();
}

void Form4::emptyControls(const QStringList& names) {
    Controls::empty(*this, names);
}

void Form4::showControls(const QStringList& names) {
    for (const QString& name : names) {
        if (QWidget* control = Controls::find(*this, name))
            control->show();
    }
}

QStringList Form4::namedControls() const {
    QStringList names;
    for (const BookSection* section : bookSections())
        names += section->descriptor().controls() + section->sectionControls().names();
    return names;
}

// Every detail field of every book, and the labels that show a record beside them.
QStringList Form4::detailFieldsOfAllBooks() const {
    QStringList names;
    for (const BookSection* section : bookSections())
        names += section->descriptor().controls() + section->sectionControls().display;
    return names;
}

QStringList Form4::emptiedByReload() const {
    QStringList names;
    for (const BookSection* section : bookSections())
        names += section->sectionControls().emptiedByReload;
    return names;
}

// What a section's button empties: what its book names of itself and, of each other book it
// names, what that book gives other books' buttons to empty.
QStringList Form4::emptiedOnEntry(const BookSection& opened) const {
    const SectionControls& entry = opened.sectionControls();
    QStringList names = entry.emptiedOnEntry;
    for (const BookSection* section : bookSections()) {
        if (entry.otherBooksEmptiedOnEntry.contains(&section->descriptor()))
            names += section->sectionControls().emptiedByOtherBooks;
    }
    return names;
}

void Form4::emptyAllLists() {
    for (BookSection* section : bookSections())
        section->clearLists();
}

void Form4::enableTimer2() {
    if (Timer2->interval() > 0)
        Timer2->start();
}

void Form4::updateReachability() {
    const bool firstRun = !frameAgreement->isHidden() || !frameUserSetUp->isHidden();
    const bool loggedOut = firstRun || !frameLogin->isHidden();
    for (QPushButton* button : sectionButtons())
        button->setEnabled(!loggedOut);
    // The maker's link lies beside the login, not under it; the first-run screens cover it.
    Label48->setEnabled(!firstRun);
    if (firstRun)
        frameLogin->setEnabled(false);
    else if (!frameLogin->isHidden())
        frameLogin->setEnabled(true);
    if (shortcuts_)
        shortcuts_->setReachable(!loggedOut);
}

bool Form4::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        updateReachability();
    return QWidget::eventFilter(watched, event);
}

// ---- Loading, activation and closing ----

void Form4::Form_Load() {
    TimerReset();
    lblSplash->setGeometry(Twips::rect(2520, 120, 8400, 4335));
    setWindowTwips(11200, 5000);
    frameLogin->setGeometry(Twips::rect(120, 0, 2295, 4450));
    lblSplash->setTitle(QString());
}

bool Form4::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        runPendingReload();
        TimerReadLists_Timer();
    }
    return QWidget::event(event);
}

// The book asked about takes the keyboard back, on the entry that follows a deleted one.
void Form4::runPendingReload() {
    if (reloadOnActivation_) {
        reloadOnActivation_ = false;
        Form_Activate();
        for (BookSection* section : bookSections())
            section->list->returnToPlace();
    }
}

// However the question was answered, the lists are emptied, and the next activation of this
// window reloads them. Where the window is still the active one (the dialog never took the
// activation), no activation will come, so the reload runs here.
void Form4::returnFromDeleteDialog(bool deleted) {
    emptyAllLists();
    if (deleted)
        emptyControls(detailFieldsOfAllBooks());
    reloadOnActivation_ = true;
    setEnabled(true);
    activateWindow();
    setFocus();
    if (isActiveWindow())
        runPendingReload();
}

void Form4::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        Form_Activate();
        // Now that the window has its frame, the frame fits the screen too.
        WindowPlacement::fitToScreen(*this);
    }
}

// Closing the window is never refused: it ends the program.
void Form4::closeEvent(QCloseEvent* event) {
    event->accept();
    context_->exitProgram();
}

void Form4::Command8_Click() {
    context_->exitProgram();
}

// The reload of all lists, and the window's layout with it.
void Form4::Form_Activate() {
    emptyAllLists();
    lblPassword->clear();
    lblUsername->clear();
    // The book buttons' places are those BookSection gives them; the detail frames' Save
    // buttons are placed by their books.
    setWindowTwips(WindowWidth, WindowHeight);
    frameSetUserProfile->setGeometry(Twips::rect(5780, 360, 5055, 3495));
    frameAgreement->setGeometry(Twips::rect(0, 0, WindowWidth, WindowHeight));
    frameUserSetUp->setGeometry(Twips::rect(0, 0, WindowWidth, WindowHeight));
    for (BookSection* section : bookSections())
        section->placeList(Twips::rect(240, 360, 3255, 2985));
    for (QWidget* frame : QList<QWidget*>{frameManage, frameEmailMain, frameBusinessMain,
                                          frameAddressMAin, frameNotesMain})
        frame->setGeometry(Twips::rect(2520, 120, 8430, 4335));
    for (QWidget* frame : QList<QWidget*>{frameManage->frameManageSub1,
                                          frameManage->frameManageSub2, frameBusinessMain->detail,
                                          frameAddressMAin->detail, frameNotesMain->detail})
        frame->setGeometry(Twips::rect(0, 0, 8430, 4335));
    frameEmailMain->detail->setGeometry(Twips::rect(3600, 0, 4350, 4335));

    // One failure of the data file is reported once, whichever read meets it. A sealed data
    // file is closed until the login opens it: the lists stay empty until then.
    if (context_->db().isOpen() && readLists(true))
        context_->attempt([this] { frameManage->frameManageSub1->load(); });
    emptyControls(emptiedByReload());
}

// Only the books that changed since the lists were read are read again, and of a book that
// this program changed in a few rows only those rows; the others show the lines they showed, as
// a reading of an unchanged book would.
bool Form4::readLists(bool reportFailure) {
    BookChanges& changes = context_->bookChanges();
    const QList<const BookStore*> changed = changes.changed();
    bool allRead = true;
    for (BookSection* section : bookSections()) {
        const BookStore* store = &section->store();
        if (!changed.contains(store) && section->showListAgain())
            continue;
        try {
            const std::optional<QList<qint64>> rows = changes.changedRows(store);
            if (!rows || !section->editLines(*rows))
                section->setLines(store->list());
            section->setListUnreadable(false);
        } catch (const std::exception& error) {
            // A list left empty would look like a book without entries, and lead the user to
            // type them again or to put an old backup over newer data.
            section->setListUnreadable(true);
            if (allRead && reportFailure)
                context_->reportFailure(error);
            allRead = false;
        }
    }
    changes.read();
    listsUnread_ = !allRead;
    if (allRead)
        TimerReadLists->stop();
    else
        TimerReadLists->start();
    return allRead;
}

// While the window is locked the lists are not shown; the login reads them again.
void Form4::TimerReadLists_Timer() {
    if (listsUnread_ && !frameLogin->isVisible())
        readLists(false);
}

// ---- The login, the lock, the inactivity count and the splash ----

void Form4::afterLogin() {
    // The login has just opened a sealed data file: the lists are read now.
    if (context_->isSealed())
        Form_Activate();
    enableTimer2();
    Timer4->start();
    if (listsUnread_)
        readLists(false);
    context_->announceUnlock();
    lblSplash->setTitle(QString());
    // The prompt points at the section buttons: the keyboard starts at the first of them.
    Command1->setFocus(Qt::OtherFocusReason);
}

void Form4::afterRefusedLogin() {
    lblSplash->setTitle(QString());
    Timer4->start();
}

void Form4::TimerReset() {
    Timer4->stop();
    Timer4->start();
}

void Form4::Timer4_Timer() {
    Timer4->stop();
    // A question left open is answered No: nothing is deleted from a locked window. A copied
    // secret leaves the clipboard, and a decrypted address the screen.
    if (form3->isVisible())
        form3->cmdNO_Click();
    context_->clipboard().forget();
    context_->previews().closeAll();
    context_->announceLock();
    frameLogin->repaint();
    Controls::wipe(frameLogin->txtLoginPass);
    frameLogin->setEnabled(true);
    frameLogin->show();
    lblSplash->show();
    lblSplash->setTitle(LockedCaption);
    for (BookSection* section : bookSections())
        section->hide();
    frameManage->hide();
    updateReachability();
    if (frameAgreement->isHidden() && frameUserSetUp->isHidden())
        frameLogin->txtLoginName->setFocus();
    forgetWhatWasRead();
    if (context_->db().isOpen() && context_->isSealed())
        context_->closeSealed();
}

// The lock leaves no decrypted value in the window, hidden boxes included, and overwrites what
// it can of them, the cipher's key schedule too; the record that was open is closed. The lists
// of an open data file stay: they hold its titles, which are not encrypted. A sealed data file
// is closed besides and its key wiped, and nothing read from it stays until the next login
// reads it again: a task that the lock stops (an import) finds its transaction rolled back by
// the close.
void Form4::forgetWhatWasRead() {
    const bool closing = context_->isSealed();
    for (BookSection* section : bookSections()) {
        if (closing)
            section->forget();
        else
            section->forgetShownRecord();
    }
    Controls::wipe(lblPassword);
    Controls::wipe(lblUsername);
    frameManage->frameManageSub2->forget();
    BlowfishLoadInitialTables();
}

void Form4::Timer2_Timer() {
    const QString caption = lblSplash->title();
    if (caption.isEmpty()) {
        lblSplash->Image1->hide();
        lblSplash->setTitle(SplashSteps.front());
        return;
    }
    const auto step = std::find(SplashSteps.begin(), SplashSteps.end(), caption);
    if (step == SplashSteps.end())
        return; // not a step, such as the lock notice
    if (std::next(step) != SplashSteps.end()) {
        lblSplash->setTitle(*std::next(step));
        return;
    }
    lblSplash->Image1->show();
    QFont font = lblSplash->font();
    font.setPointSize(SplashFrame::FinalCaptionPoints);
    lblSplash->setFont(font);
    Timer2->setInterval(0);
    Timer2->stop();
}

// ---- Navigation ----

void Form4::showOnlySection(QWidget* section) {
    for (QWidget* frame : bookSections()) {
        frame->setVisible(frame == section);
        frame->setEnabled(frame == section);
    }
    frameManage->hide();
    frameManage->setEnabled(false);
    frameManage->frameManageSub1->hide();
    frameManage->frameManageSub1->setEnabled(false);
}

void Form4::highlightSectionButton(QPushButton* button) {
    for (QPushButton* other : sectionButtons()) {
        if (other != button)
            Colors::setBackColor(other, Colors::buttonFace());
    }
    Colors::setBackColor(button, Colors::SectionHighlight);
}

void Form4::openBookSection(QPushButton* button, BookSection* section) {
    using Detail = SectionControls::Detail;
    if (!booksMayBeLeft(bookSections()))
        return;
    const SectionControls& entry = section->sectionControls();
    TimerReset();
    lblSplash->hide();
    Colors::setBackColor(frameNotesMain->editButton, Colors::buttonFace());
    section->applyBlinkRule();
    showOnlySection(section);
    section->detail->hide();
    if (entry.detailOnEntry != Detail::Hidden)
        section->detail->setEnabled(entry.detailOnEntry == Detail::HiddenEnabled);
    if (entry.placedOnEntry) {
        section->setGeometry(Twips::rect(2520, 120, 8430, 4335));
        section->detail->setGeometry(Twips::rect(4080, 0, 4350, 4335));
    }
    showControls(entry.shownOnEntry);
    highlightSectionButton(button);
    emptyControls(emptiedOnEntry(*section));
}

// What each book's button shows, empties and does to the detail frame is the book's own
// statement (SectionControls).
void Form4::Command1_Click(int /*index*/) {
    openBookSection(Command1, framePasswordMain);
}

// From Password Health: the passwords book opens on the entry, and the window comes forward.
void Form4::openPasswordEntry(qint64 id) {
    if (!booksMayBeLeft(bookSections()))
        return;
    Command1_Click();
    if (!framePasswordMain->chooseEntry(id))
        MessageBox::show(QStringLiteral("That entry is no longer in the passwords book."));
    raise();
    activateWindow();
}

void Form4::Command2_Click() {
    openBookSection(Command2, framePhoneMain);
}

void Form4::Command3_Click() {
    openBookSection(Command3, frameEmailMain);
}

void Form4::Command4_Click() {
    openBookSection(Command4, frameAddressMAin);
}

void Form4::Command7_Click() {
    if (!booksMayBeLeft(bookSections()))
        return;
    frameBusinessMain->setTitle(QStringLiteral("Business Cards"));
    openBookSection(Command7, frameBusinessMain);
}

void Form4::Command5_Click() {
    if (!booksMayBeLeft(bookSections()))
        return;
    frameNotesMain->detail->hide();
    lblSplash->hide();
    TimerReset();
    frameNotesMain->applyBlinkRule();
    showOnlySection(frameNotesMain);
    showControls(frameNotesMain->sectionControls().shownOnEntry);
    highlightSectionButton(Command5);
    emptyControls(emptiedOnEntry(*frameNotesMain));
}

// Manage lies over whatever was showing, and its button takes the highlight: the book beneath
// is out of reach until its button is pressed again.
void Form4::Command6_Click() {
    if (!booksMayBeLeft(bookSections()))
        return;
    Colors::setBackColor(frameNotesMain->editButton, Colors::buttonFace());
    // The book beneath stays on screen but out of the keyboard's reach until its button is
    // pressed again.
    for (BookSection* section : bookSections()) {
        section->setEnabled(false);
        section->txtFind->clear();
    }
    frameManage->show();
    frameManage->setEnabled(true);
    for (QGroupBox* panel :
         QList<QGroupBox*>{frameManage->frameManageSub1, frameManage->frameManageSub2}) {
        panel->hide();
        panel->setEnabled(false);
    }
    frameManage->showButtons();
    highlightSectionButton(Command6);
    TimerReset();
}
