#pragma once

#include <QWidget>
#include <memory>
#include <optional>

class AgreementFrame;
struct AppServices;
struct Settings;
class BookSection;
class Context;
class Form3;
class LoginFrame;
class MakerLink;
class ManageSection;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class ScrollingCanvas;
class SplashFrame;
class UserSetUpFrame;
class WindowShortcuts;

// The one window of the program: the section buttons on the left, one section at a time on the
// right, the login over the buttons, and the first-run screens over everything. It assembles the
// sections and frames, which know only the context, and wires what they announce.
class Form4 : public QWidget {
    Q_OBJECT
  public:
    explicit Form4(AppServices& services);
    ~Form4() override;

    Context& context() const { return *context_; }
    // The six book sections, in book order.
    QList<BookSection*> bookSections() const;

    // Kept on the window itself: the editor mode shared by all books, the copy buffers of the
    // passwords book, the splash and inactivity timers.
    QLabel* lblCommand;
    QLabel* lblUsername;
    QLabel* lblPassword;
    QTimer* Timer2;
    QTimer* Timer4;

    LoginFrame* frameLogin;
    SplashFrame* lblSplash;
    AgreementFrame* frameAgreement;
    QPlainTextEdit* txtLegal;
    UserSetUpFrame* frameUserSetUp;
    QGroupBox* frameSetUserProfile;

    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command8;

    BookSection* framePasswordMain;
    BookSection* framePhoneMain;
    BookSection* frameEmailMain;
    BookSection* frameAddressMAin;
    BookSection* frameBusinessMain;
    BookSection* frameNotesMain;
    ManageSection* frameManage;
    MakerLink* Label48;

    QString randomStringGenerator() const;

    // Empties the named text boxes and labels of the window. The reload, the navigation and the
    // delete dialog name the controls they empty, as each book's section states them.
    void emptyControls(const QStringList& names);
    void emptyAllLists();
    // Every name that the reload, the navigation and the delete dialog empty or show.
    QStringList namedControls() const;

    // Timer2 runs the splash animation only while its interval is not zero: the animation sets
    // it to zero at its end, so it runs once per run of the program.
    void enableTimer2();

    // While the login or a first-run screen is shown, nothing beneath it can be reached: not by
    // the mouse, the keyboard, a mnemonic or an accessibility action.
    void updateReachability();

    std::unique_ptr<Form3> form3;

  public slots:
    void Form_Load();
    void Form_Activate();
    void TimerReset();
    void Timer2_Timer();
    void Timer4_Timer();
    void TimerReadLists_Timer();

    void Command1_Click(int index = 0);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void openPasswordEntry(qint64 id);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void createCanvas();
    void savePlacement();
    void createSectionButtons();
    void createBookSections();
    void createFrames(AppServices& services);
    void stackFrames();
    void afterLogin();
    void afterRefusedLogin();
    void forgetWhatWasRead();
    void setWindowTwips(int width, int height);
    // Reads every book's list; a book whose list cannot be read says so in the list's place,
    // and the reading is tried again shortly. Only a reload the user started reports the
    // failure; the retries are silent. True when every list was read.
    bool readLists(bool reportFailure);
    void showControls(const QStringList& names);
    void openBookSection(QPushButton* button, BookSection* section);
    QStringList emptiedOnEntry(const BookSection& opened) const;
    QStringList emptiedByReload() const;
    QStringList detailFieldsOfAllBooks() const;
    void showOnlySection(QWidget* section);
    void highlightSectionButton(QPushButton* button);
    void runPendingReload();
    void returnFromDeleteDialog(bool deleted);
    QList<QPushButton*> sectionButtons() const;
    void prepareKeyboard();

    std::unique_ptr<Context> context_;
    Settings& settings_;
    // Everything the window shows lies on the canvas, laid out at its designed size; where the
    // screen has less room the window shrinks and the canvas scrolls.
    ScrollingCanvas* scroller_ = nullptr;
    QWidget* canvas_ = nullptr;
    WindowShortcuts* shortcuts_ = nullptr;
    bool reloadOnActivation_ = false;
    bool shown_ = false;
    QTimer* TimerReadLists = nullptr;
    bool listsUnread_ = false;
};
