/*
 * The main window of a chess game viewer for PGN databases. Construction loads a required chess
 * font and the RTF buffer, then builds the board pane, the notation document, the tabbed bottom
 * pane and the menus, tool bar and timers. Opening a database indexes it into the sortable game
 * list. Loading a row rebuilds the RTF document from prolog, header and moves, then repaints the
 * board and the move views. The global GameList grid lets free helpers and captureless callbacks
 * read cells. The last state (database, game, move path, pane shares, recent files) is read after
 * the first show and written back on close.
 */
#include "app/Unit1Shared.h"

#include "platform/PageControl.h"
#include "platform/TitleLabel.h"

// OpenDatabase sizes its working array by RecentFileCount and indexes the menu items with it, and
// RestoreLayout and WriteLastState pair item i with RecentFile[i], so the key count must match.
static_assert(SettingKeys::RecentFile.size() == RecentFileCount);

// Global so that namespace helpers and captureless callbacks (sort end, header writer, export
// hooks) can reach the cells. Null until CreateGameList runs and again after the destructor.
TSortGrid* GameList = nullptr;
// Set only after both required resources are in hand, so a constructor that throws leaves it null.
TForm1* Form1 = nullptr;

namespace {

// Copies every column of one row, so GameList must exist and row must be within its rows.
GameRow RowCells(int row)
{
    GameRow cells;
    for (int c = 0; c < GameListColumns; ++c)
        cells[c] = GameList->Cells(c, row);
    return cells;
}

// The share of a splitter pane in percent, as the settings file keeps it:
// the splitter's own per-mille share rounded, so that a share written and
// read back is the same share.
int SharePercent(const TVXSplitter& splitter)
{
    // Rounds half up. Promile 445 gives (445+5)/10 = 45, and 444 gives 44.
    return (splitter.Promile() + 5) / 10;
}

// A recent-file item names its path exactly.
QString RecentPath(const QAction* item)
{
    return CaptionText(item->text());
}

// The item's caption is the only store of a recent path. OpenDatabase, none1Click and
// WriteLastState read it back through RecentPath.
void ShowRecentPath(QAction* item, const QString& path)
{
    item->setText(MenuCaption(path));
}

// The width of a game-list column: as set, or wider when the widest text of
// a fixed form (a full date, a five-digit game number) needs more in the
// list's font, with the cell's inset of 2 pixels on either side.
int GameListColumnWidth(int col)
{
    const int width = GameListColumnInfos[static_cast<std::size_t>(col)].Width;
    // Only the date and number columns have a fixed widest form. Every other column keeps its set
    // width.
    const char* widest = col == DateColumn ? "0000.00.00" : col == NumberColumn ? "00000" : nullptr;
    if (!widest) return width;
    // The canvas measures in its own font, so the list's font is given to it first.
    GameList->Canvas.Font = GameList->Font();
    // With a set width of 60 and "00000" measuring 58, the column gets max(60, 62) = 62.
    return std::max(width, GameList->Canvas.TextWidth(widest) + 4);
}

} // namespace

// ---- Construction ------------------------------------------------------------

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    // What the program cannot run without; main shows the message and ends.
    if (!LoadEmbeddedFont("Kavdiag", EmbeddedFontHandles[0], KavdiagFontId))
        throw std::runtime_error("No chess font has found.\nExiting program");
    // If this allocation fails the window is never built and its destructor never runs, so the
    // font loaded just before is released here.
    try {
        ResetRtfBuffer(RtfBufferInitialSize);
    } catch (const std::bad_alloc&) {
        EmbeddedFontHandles.Release();
        throw std::runtime_error("Not enough memory.\nExiting program");
    }
    // From here on, the global points at the window that the callbacks below use.
    Form1 = this;
    setMinimumSize(320, 320);
    // The results are not checked: only the Kavdiag font is required.
    LoadFonts();

    // Order matters. CreatePanes makes EditMenu and the page widgets that CreateMenus fills and
    // CreateGameList and CreateMoveGrid put their grids on.
    CreatePanes();
    CreateMenus();
    CreateToolBar();
    CreateMoveBar();
    CreateGameList();
    // The list stays hidden until a database is open.
    ShowGameList(false);
    CreateMoveGrid();
    CreateBookmarkPage();

    MoveSoundWaves.Load();
    SquareMarks.fill(0);
    InitGameStore();
    CommentList.clear();
    SlideDelayMs = 0; // the options dialog applies the stored speed

    Memo1->SetPopupMenu(EditMenu);
    setWindowTitle(AppTitle);
    // An empty line: no moves, and one alternative slot holding -1.
    LineLength = 0;
    LineAlternatives.assign(1, -1);
    LineAlternativeCount = 0;

    // Needs Cr, made by CreatePanes, for its width.
    CreatePieceBitmaps();
    BuildBookmarkPieces();
    GenerateMoves();

    // Repeats every 1400 ms until stopped.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1400);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // Fires once, 500 ms after ReadLastState starts it when the intro is not skipped.
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    Timer2->setInterval(500);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    OpenElo.Options = EloOpenDialogOptions();

    OpenFile.Options.Title = "Open pgn file";
    OpenFile.Options.Filter = "PGN files (*.pgn)|*.pgn";
    OpenFile.Options.DefaultExt = "pgn";
    // A nonzero Tag makes the next OpenDatabase take FileName as set, without the dialog. This is
    // how ReadLastState reopens the stored database at start.
    OpenFile.Tag = 1;
    SaveRtf.Options.Title = "Export rtf";
    SaveRtf.Options.Filter = "Rich Text Format (*.rtf)|*.rtf";
    SaveRtf.Options.DefaultExt = "rtf";
    SaveRtf.Options.OverwritePrompt = true;
    // No write of the program replaces the database it reads games from.
    SetProtectedFile([] { return DatabaseFileHandle; });

    // The options in force before the window is first shown: colour table,
    // prolog and an empty document.
    BuildRtfColorTable();
    // The buffer offset where the prolog ends. RebuildDocument writes the header and moves from
    // here each time.
    RtfPrologEnd = WriteRtfProlog(0);
    RebuildDocument();
    FormCreate();
}

void TForm1::FormCreate()
{
    // Without an application object no hooks are installed.
    if (!Application) return;
    // The handlers capture this, which is why the destructor clears all three.
    Application->OnException = [this](const std::exception* e) { AppException(e); };
    Application->OnHint = [this](const QString& hint) { ShowAppHint(hint); };
    Application->OnMessage = [this](const QKeyEvent& key) { return AppMessage(key); };
    Application->ShowHint = false;
}

TForm1::~TForm1()
{
    // The grids are child widgets and go with the window.
    GameList = nullptr;
    EloGrid = nullptr;
    // An empty function ends the database guard set in the constructor.
    SetProtectedFile({});
    if (Application) {
        Application->OnException = nullptr;
        Application->OnHint = nullptr;
        Application->OnMessage = nullptr;
    }
    // Only a global still pointing at this window is cleared.
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::LoadFonts()
{
    LoadEmbeddedFont("VelmoraChess Swiss", EmbeddedFontHandles[1], SwissFontId);
    LoadEmbeddedFont("VelmoraChess Times", EmbeddedFontHandles[2], TimesFontId);
    LoadEmbeddedFont("Velmora Diagram", EmbeddedFontHandles[3], DiagramFontId);
}

void TForm1::CreatePanes()
{
    ClientArea = new QWidget(this);
    setCentralWidget(ClientArea);

    CreateSplitters();

    // Paints only when squares are large enough, the same test FormPaint uses.
    Cr = new TPaintBox(BoardSplitter);
    Cr->setObjectName("Cr");
    // The title label starts at the same spot; PlaceHeadLabel moves it below the board.
    Cr->move(6, 6);
    Cr->OnPaint = [this](QObject*) {
        if (SquareSize >= MinSquareSize) Cr->Canvas.Draw(0, 0, BoardBitmap);
    };
    Cr->OnMouseDown = [this](QObject*, TMouseButton b, TShiftState, int x, int y) {
        FormMouseDown(b, x, y);
    };
    Cr->OnMouseMove = [this](QObject*, TShiftState, int x, int y) { FormMouseMove(x, y); };
    Cr->OnMouseUp = [this](QObject*, TMouseButton b, TShiftState, int x, int y) {
        FormMouseUp(b, x, y);
    };
    HeadLabel = new TTitleLabel(BoardSplitter);
    HeadLabel->setObjectName("HeadLabel");
    HeadLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The game list's text font: names show as there, combining accents
    // over their letters.
    HeadLabel->setFont(QFont(QString::fromLatin1(SwissFamily)));
    HeadLabel->move(6, 6);

    Memo1 = new TRichEdit(ClientArea);
    Memo1->setObjectName("Memo1");
    Memo1->setToolTip("Game list in Rich Text format");
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->OnSelectionChange = [this] { Memo1SelectionChange(); };
    // Turns each byte of the chess-font text into plain text, using PieceLetterChars for the
    // pieces.
    Memo1->GlyphText = [](unsigned char byte) {
        return QString::fromStdString(PlainGlyphText(byte, PieceLetterChars));
    };
    SetAlign(Memo1, TAlign::alClient);
    // Created empty here; CreateMenus fills it and the constructor makes it Memo1's popup.
    EditMenu = new QMenu(this);

    // The tabs live in ListSplitter, so this must follow CreateSplitters.
    CreatePages();
    statusBar()->setObjectName("StatusBar1");
}

void TForm1::CreateSplitters()
{
    // The bottom pane holding the tabs: between 10% and 85% of the height, 36% at first, and
    // collapsible.
    ListSplitter = new TVXSplitter(ClientArea);
    ListSplitter->setObjectName("ListSplitter");
    ListSplitter->SetKind(TVXSplitterType::splkBottom);
    ListSplitter->SetMinPercent(10);
    ListSplitter->SetMaxPercent(85);
    ListSplitter->SetInitialPercentEnabled(true);
    ListSplitter->SetInitialPercent(36);
    ListSplitter->SetSplitterWidth(6);
    ListSplitter->SetSplitterBevel(TBevelCut::bvRaised);
    ListSplitter->SetShowPercentHint(false);
    ListSplitter->SetCanCollapse(true);
    ListSplitter->SetCollapseButton(true);
    SetAlign(ListSplitter, TAlign::alBottom);

    // The board pane on the left: between 20% and 76%, 44% at first.
    BoardSplitter = new TVXSplitter(ClientArea);
    BoardSplitter->setObjectName("BoardSplitter");
    BoardSplitter->SetKind(TVXSplitterType::splkLeft);
    BoardSplitter->SetMinPercent(20);
    BoardSplitter->SetMaxPercent(76);
    BoardSplitter->SetInitialPercentEnabled(true);
    BoardSplitter->SetInitialPercent(44);
    BoardSplitter->SetSplitterWidth(6);
    BoardSplitter->SetSplitterBevel(TBevelCut::bvRaised);
    BoardSplitter->SetHintX(4);
    BoardSplitter->SetHintY(4);
    BoardSplitter->SetShowPercentHint(false);
    BoardSplitter->SetCanCollapse(true);
    BoardSplitter->SetCollapseButton(true);
    BoardSplitter->SetBevelOuter(TBevelCut::bvLowered);
    // Every resize of the pane refits the board to it.
    BoardSplitter->OnResize = [this](QObject*) { Splitter1Moved(); };
    SetAlign(BoardSplitter, TAlign::alLeft);
}

void TForm1::CreatePages()
{
    PageControl1 = new QTabWidget(ListSplitter);
    PageControl1->setObjectName("PageControl1");
    SetTabsOnTheLeft(*PageControl1);
    // Made without a parent; addTab gives them the tab widget as parent.
    GameSheet = new QWidget;
    GameSheet->setObjectName("GameSheet");
    PageControl1->addTab(GameSheet, "Games");
    TreeSheet = new QWidget;
    TreeSheet->setObjectName("TreeSheet");
    PageControl1->addTab(TreeSheet, "Move tree");
    EloSheet = new QWidget;
    EloSheet->setObjectName("EloSheet");
    PageControl1->addTab(EloSheet, "ELO list");
    EloButton = CreateEloButton(EloSheet);
    connect(EloButton, &QPushButton::clicked, this, [this] { OpenELOlist1Click(); });
    BmSheet = new QWidget;
    BmSheet->setObjectName("BmSheet");
    // Help context 10 for the bookmarks page.
    SetHelpContext(BmSheet, 10);
    PageControl1->addTab(BmSheet, "Bookmarks");
    StatSheet = new QWidget;
    StatSheet->setObjectName("StatSheet");
    PageControl1->addTab(StatSheet, "Statistics");
    StatPage = new TStatisticsPage(StatSheet);
    StatPage->OnShow = [this] { StatSheetShow(); };
    SetAlign(PageControl1, TAlign::alClient);
    // Qt reports the click before the current tab changes. The zero-delay call lets
    // PageControl1Change see the new page, and it also runs when the tab clicked was already
    // current.
    connect(PageControl1, &QTabWidget::tabBarClicked, this,
            [this](int) { QTimer::singleShot(0, this, [this] { PageControl1Change(); }); });
}

void TForm1::CreateMenus()
{
    BuildActionRows(*this, menuBar(), MainMenuRows());
    // Finds the recent items by the object names "none1", "none2" and so on, given by
    // MainMenuRows.
    for (std::size_t i = 0; i < RecentItems.size(); ++i)
        RecentItems[i] = menuBar()->findChild<QAction*>(QString("none%1").arg(i + 1));
    BuildActionRows(*this, EditMenu, EditMenuRows());
}

void TForm1::CreateToolBar()
{
    ToolBar1 = addToolBar("Tools");
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(24, 24));
    BuildActionRows(*this, ToolBar1, ToolBarRows());
    // Holds a right press on the autoplay button.
    OnRightPress(ToolBar1->widgetForAction(ToolButton3), [this] { Autoplay1Click(); });
    // The right button there toggles autoplay and nothing else: the window
    // offers no menu of its tool bars.
    setContextMenuPolicy(Qt::NoContextMenu);
}

// ---- Game list ----------------------------------------------------------------

void TForm1::CreateGameList()
{
    // Each open or close starts from a fresh grid, so no rows, widths or sort state carry over.
    // Deleting null does nothing on the first call.
    delete GameList;
    auto* grid = new TSortGrid(GameSheet);
    GameList = grid;
    grid->setObjectName("GameList");
    grid->SetTabStop(false);
    grid->SetColCount(GameListColumns);
    grid->SetDefaultColWidth(42);
    grid->SetDefaultRowHeight(19);
    grid->SetFixedCols(0);
    // A header row and one data row, so even an empty list has a row to select.
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    grid->SetGridLineWidth(0);
    grid->SetOptions({TGridOption::goFixedVertLine, TGridOption::goFixedHorzLine,
                      TGridOption::goVertLine, TGridOption::goHorzLine, TGridOption::goColSizing,
                      TGridOption::goRowSelect, TGridOption::goThumbTracking});
    TFont font = grid->Font();
    font.SetName(QString::fromLatin1(SwissFamily));
    font.SetHeight(-13);
    font.Charset = ANSI_CHARSET;
    font.Color = clWindowText;
    grid->SetFont(font);
    grid->setToolTip("List of games in the opened database");
    grid->CaseSensitive = false;
    grid->SetAlignmentHorz(TAlignment::taLeftJustify);
    grid->SetAlignmentVert(TVertAlignment::taTopJustify);
    grid->SetProportionalScrollBars(true);
    grid->ExtendedKeys = false;
    grid->SetSortSymbol(TSortSymbol::sgArrow);
    // Sorts by the first column, and a click on a header sorts by that column.
    grid->SetSortColumn(0);
    grid->SetSortOnClick(true);
    grid->SetWordWrap(false);
    grid->PrintOptions().Orientation = TPrinterOrientation::poLandscape;
    grid->PrintOptions().PageFooter = QStringLiteral("date|time|page");
    // Cells hold bytes; the grid converts them to and from screen text with these two functions.
    grid->DecodeText = [](const std::string& s) { return Local(s); };
    grid->EncodeText = [](const QString& s) { return Bytes(s); };
    grid->OnMouseDown = [this](QObject*, TMouseButton, TShiftState shift, int x, int y) {
        GameListMouseDown(shift, x, y);
    };
    grid->OnKeyDown = [this](QObject*, int& key, TShiftState) { GameListKeyDown(key); };
    // The loaded game keeps its row through a sort.
    grid->OnEndSort = [](QObject*, int) {
        // Given the row count and each row's game number, it finds the loaded game again after the
        // rows have moved.
        RepointCurrentGameRow(GameList->RowCount(), [](int row) {
            return std::string(GameList->Cells(NumberColumn, row));
        });
    };
    SetAlign(grid, TAlign::alClient);
}

void TForm1::ShowGameList(bool visible)
{
    GameList->setVisible(visible);
}

void TForm1::Open1Click()
{
    OpenDatabase();
}

bool TForm1::OpenDatabase()
{
    // Indexing pumps events, so a second open could otherwise start during the first.
    if (ListLoading) return false;

    // Before the switch, the database being left goes into the recent list held by the menu
    // captions: read, updated by PushRecentFile, and shown again.
    std::array<std::string, RecentFileCount> recent;
    for (std::size_t i = 0; i < recent.size(); ++i)
        recent[i] = FileNameBytes(RecentPath(RecentItems[i]));
    PushRecentFile(recent, DatabaseFileName);
    for (std::size_t i = 0; i < recent.size(); ++i)
        ShowRecentPath(RecentItems[i], FileNameText(recent[i]));

    // A preset FileName (at start or from a recent item) skips the dialog once, and the flag is
    // spent here.
    if (OpenFile.Tag != 0) {
        OpenFile.Tag = 0;
    } else if (!OpenFile.Execute(this)) {
        return false;
    }

    const std::string path = FileNameBytes(OpenFile.FileName);
    // On any status other than Opened, an error is shown and false returned before the list is
    // touched.
    if (OpenDatabaseFile(path) != OpenStatus::Opened) {
        Dialogs().MessageDlg("Can't open PGN file!", TMsgDlgType::mtError, mbOKOnly, 0);
        return false;
    }

    // The bottom pane opens again if collapsed, so the new list shows.
    ListSplitter->SetCollapsed(false);
    setWindowTitle(FileNameText(DatabaseCaption(path)));
    // Starts at zero for the indexer to count into, and reset before CreateGameList.
    GameCount = 0;
    CreateGameList();
    // Row 0 takes the column titles; widths come from GameListColumnWidth.
    for (int c = 0; c < GameListColumns; ++c) {
        GameList->SetCells(c, 0, GameListColumnInfos[static_cast<std::size_t>(c)].Title);
        GameList->SetColWidths(c, GameListColumnWidth(c));
    }
    GameList->SetSortDirection(TSortDirection::sdAscending);
    // Keeps the wait cursor until the function returns.
    WaitCursor wait;

    // Each row's texts move into the list as the index makes it: every cell
    // is made once and held once.
    std::vector<TGridRow> rows;
    IndexOptions options;
    // Keeps the window responsive while indexing. That is why OpenDatabase, ExportAllGames and
    // closeEvent check ListLoading.
    options.Pump = [](std::int32_t) { QCoreApplication::processEvents(); };
    options.OnRow = [&rows](GameRow&& cells) {
        TGridRow& row = rows.emplace_back();
        row.Texts.assign(std::make_move_iterator(cells.Cells.begin()),
                         std::make_move_iterator(cells.Cells.end()));
    };
    // On failure the rows collected are dropped and the list keeps empty rows.
    const bool indexed = IndexOpenDatabase(options).has_value();
    // One row per game plus the header. 250 games give 251 rows, numbered 1 to 250 below the
    // header.
    GameList->SetRowCount(GameCount + 1);
    if (indexed) {
        TGridCells& store = GameList->CellStore();
        // Entry i moves into grid row i+1, the first row under the header.
        for (std::size_t i = 0; i < rows.size(); ++i)
            store.AssignRow(static_cast<int>(i) + 1, std::move(rows[i]));
    }
    GameList->Invalidate();
    ShowGameList(true);
    PageControl1->setCurrentWidget(GameSheet);
    GameList->setFocus();
    // Set again now that GameCount is known.
    setWindowTitle(FileNameText(DatabaseCaption(path, GameCount)));
    return true;
}

void TForm1::OpenDClick()
{
    if (ConfirmSaveGame()) Open1Click();
}

void TForm1::none1Click(QAction* item)
{
    // An item that names no file yet opens nothing.
    const QString path = RecentPath(item);
    // "(none)" marks an empty slot. A refused save also stops here.
    if (path == "(none)" || !ConfirmSaveGame()) return;
    OpenFile.FileName = path;
    // OpenDatabase clears Tag only when it gets past its loading check, so it is cleared again
    // here either way.
    OpenFile.Tag = 1;
    Open1Click();
    OpenFile.Tag = 0;
}

void TForm1::Close1Click()
{
    // A handle of -1 means no database is open.
    if (DatabaseFileHandle == -1) return;
    // If closing fails, the list and title stay as they are.
    if (!CloseDatabaseFile()) return;
    CreateGameList();
    ShowGameList(false);
    // No row is the loaded game any more.
    CurrentGameRow = -1;
    DatabaseFileName.clear();
    setWindowTitle(AppTitle);
}

void TForm1::LoadGame(int row, bool keepPath, bool tellCut)
{
    // Row 0 is the header; rows outside the list are ignored.
    if (row < 1 || row >= GameList->RowCount()) return;
    GameLoadHooks hooks;
    hooks.ShowDocument = [this] { RebuildDocument(); };
    hooks.ShowPosition = [this] { RefreshAfterNavigation(); };
    // The free function gets the row's texts and calls back to rebuild the document and refresh
    // the views.
    const GameLoadResult result = ::LoadGame(row, RowCells(row), keepPath, LoadToMove, hooks);
    if (result.Status != LoadStatus::Loaded) {
        // The list's cursor goes back to the game that stays shown.
        if (CurrentGameRow > 0 && CurrentGameRow < GameList->RowCount())
            GameList->SetRow(CurrentGameRow);
        // Changed means the database no longer matches the list, so the user is told.
        if (result.Status == LoadStatus::Changed)
            Dialogs().MessageDlg(DatabaseChangedText, TMsgDlgType::mtError, mbOKOnly, 0);
        return;
    }
    HeadLabel->setText(Local(result.Title));
    PlaceHeadLabel();
    const std::string cut = GameCutText(result);
    // ExportAllGames passes false so the export runs without a dialog for each cut game.
    if (tellCut && !cut.empty())
        Dialogs().MessageDlg(QString::fromStdString(cut), TMsgDlgType::mtWarning, mbOKOnly, 0);
}

void TForm1::GameListMouseDown(TShiftState shift, int x, int y)
{
    // Only a double click loads, and only with a database open.
    if (!shift.Contains(TShiftFlag::ssDouble) || DatabaseFileHandle == -1) return;
    if (!ConfirmSaveGame()) return;
    int col = 0, row = 0;
    // A click on the header gives row 0, which loads nothing.
    GameList->MouseToCell(x, y, col, row);
    if (row > 0) LoadGame(row, true);
}

void TForm1::GameListKeyDown(int& key)
{
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || DatabaseFileHandle == -1) return;
    if (!ConfirmSaveGame()) return;
    if (GameList->Row() != 0) LoadGame(GameList->Row(), true);
}

void TForm1::ToolButton5Click()
{
    // Next game. With 251 rows, the last game is row 250 and a Row() of 250 stops here.
    if (GameList->Row() >= GameList->RowCount() - 1 || !ConfirmSaveGame()) return;
    PageControl1->setCurrentWidget(GameSheet);
    GameList->setFocus();
    GameList->SetRow(GameList->Row() + 1);
    LoadGame(GameList->Row(), true);
}

void TForm1::ToolButton6Click()
{
    // Previous game. Row 1 is the first game, so anything below 2 stops here.
    if (GameList->Row() < 2 || !ConfirmSaveGame()) return;
    PageControl1->setCurrentWidget(GameSheet);
    GameList->setFocus();
    GameList->SetRow(GameList->Row() - 1);
    LoadGame(GameList->Row(), true);
}

bool TForm1::ConfirmSaveGame()
{
    // An empty or unmodified game has nothing to lose.
    if (LineLength == 0 || !GameModified) return true;
    const int answer =
        Dialogs().MessageDlg("Save game?", TMsgDlgType::mtConfirmation, mbYesNoCancel, 0);
    if (answer == mrCancel) return false;
    // Yes keeps the game as the program can: as an RTF export of it. A
    // save given up, refused or failed abandons the command: nothing is lost.
    if (answer == mrYes &&
        (!SaveRtf.Execute(this) || ShowNotice(SaveDocument(*Memo1, SaveRtf.FileName))))
        return false;
    // Both Yes after a good save and No clear the mark.
    GameModified = 0;
    return true;
}

void TForm1::Overridemove1Click()
{
    // The item's check mark is the mode; its row makes it a check item.
}

void TForm1::New1Click()
{
    if (!ConfirmSaveGame()) return;
    GameModified = 0;
    // Back to the start position with an empty line and no result. CurrentGameRow -1 gives the
    // document no header row.
    SetStartPosition();
    LineLength = CurrentPly = MoveNodeCount = 0;
    GameResult = -1;
    CurrentGameRow = -1;
    HeadLabel->setText("");
    GenerateMoves();
    RefreshShownGame(true);
}

void TForm1::Revertgame1Click()
{
    if (!GameModified) return;
    if (Dialogs().MessageDlg("Omit changes / restore game?", TMsgDlgType::mtConfirmation, mbYesNo,
                             0) != mrYes)
        return;
    // The game that was edited comes back, wherever the list's cursor stands.
    if (DatabaseFileHandle != -1 && CurrentGameRow >= 1) LoadGame(CurrentGameRow, true);
}

void TForm1::Gameslist1Click()
{
    ShowPage(GameSheet);
}

void TForm1::Moveslist1Click()
{
    ShowPage(TreeSheet);
}

void TForm1::ELOlist1Click()
{
    ShowPage(EloSheet);
}

void TForm1::Bookmarks1Click()
{
    ShowPage(BmSheet);
}

void TForm1::Statistics1Click()
{
    ShowPage(StatSheet);
}

void TForm1::ShowPage(QWidget* page)
{
    PageControl1->setCurrentWidget(page);
    // Setting the page in code brings no tab click, so the update is called directly.
    PageControl1Change();
}

void TForm1::PageControl1Change()
{
    // Each page with its menu item to check and the widget to focus, if any.
    const struct {
        QWidget* Page;
        QAction* Item;
        QWidget* Focus;
    } pages[] = {{GameSheet, Gameslist1, GameList},
                 {TreeSheet, Moveslist1, MoveGrid},
                 {EloSheet, ELOlist1, EloGrid},
                 {BmSheet, Bookmarks1, nullptr},
                 {StatSheet, Statistics1, nullptr}};
    for (const auto& p : pages) {
        if (PageControl1->currentWidget() != p.Page) continue;
        p.Item->setChecked(true);
        // The game list is hidden while no database is open, so it gets no focus then.
        if (p.Focus && p.Focus->isVisible()) p.Focus->setFocus();
    }
}

// ---- The notation document -------------------------------------------------------

std::size_t TForm1::WriteGameHeaderRtf(std::size_t pos, int row)
{
    // Writes at pos the header of row's game, reading its cells by column. It returns the end
    // offset where the moves follow.
    return ::WriteGameHeaderRtf(pos, row,
                                [row](int col) { return std::string(GameList->Cells(col, row)); });
}

void TForm1::RebuildDocument()
{
    // The document is rebuilt in order: prolog (kept), header, move list. Then the buffer is shown
    // in Memo1.
    BuildMoveList(WriteGameHeaderRtf(RtfPrologEnd, CurrentGameRow));
    ShowRtfDocument(RtfBuffer.data(), Memo1);
}

void TForm1::RefreshShownGame(bool positionChanged)
{
    RebuildDocument();
    if (positionChanged) FormPaint();
    RefreshMoveViews();
}

void TForm1::RefreshAfterEdit(bool positionChanged)
{
    // Marks the game so ConfirmSaveGame asks before it is lost.
    GameModified = 1;
    RefreshShownGame(positionChanged);
}

void TForm1::RefreshAfterOptions()
{
    ApplyMoveGridFont(*MoveGrid);
    ResizeBoard();
    RebuildDocument();
    RefreshMoveViews();
}

void TForm1::RefreshAfterNavigation()
{
    // The document is not rebuilt; only the board and the move selection follow the new position.
    FormPaint();
    RefreshMoveViews();
}

void TForm1::ShowRtfDocument(const char* text, TRichEdit* memo)
{
    // The memo is hidden while it loads and then gets back the visibility it had.
    const bool visible = !memo->isHidden();
    memo->setVisible(false);
    {
        // The inner scope ends the detachment before the memo shows again, so loading reports no
        // selection changes.
        SelectionHandlerDetached detached(*memo);
        memo->LoadRtf(std::string_view(text));
        memo->SetTextMargins(5, 6);
    }
    memo->setVisible(visible);
}

void TForm1::Button1Click()
{
    if (!SaveRtf.Execute(this)) return;
    PageControl1->setCurrentWidget(GameSheet);
    ShowNotice(SaveDocument(*Memo1, SaveRtf.FileName));
    GameList->setFocus();
}

void TForm1::ExportAllGames()
{
    // Needs an open database with at least one game row.
    if (ListLoading || DatabaseFileHandle == -1 || GameList->RowCount() < 2) return;
    if (!ConfirmSaveGame() || !SaveRtf.Execute(this)) return;
    // Refuses a target that is the database being read, the guard set up in the constructor.
    if (ShowNotice(OpenDatabaseRefusal(SaveRtf.FileName))) return;
    // The progress form drives the export: it loads each row without cut warnings and takes the
    // memo's contents as a stream.
    ProgressForm->Hooks.GameRowCount = [] { return GameList->RowCount(); };
    ProgressForm->Hooks.LoadGame = [this](int row) { LoadGame(row, false, false); };
    ProgressForm->Hooks.Document = [this] { return Memo1->SaveToStream(); };
    // The memo and board are hidden during the export and shown again afterwards.
    ProgressForm->Hooks.ShowViews = [this](bool visible) {
        Memo1->setVisible(visible);
        Cr->setVisible(visible);
        if (!visible) PageControl1->setCurrentWidget(GameSheet);
    };
    ProgressForm->Export(SaveRtf.FileName);
    // The last game exported stays loaded: the board, hidden meanwhile, and
    // the list's cursor come to it too.
    if (CurrentGameRow >= 1) GameList->SetRow(CurrentGameRow);
    RefreshAfterNavigation();
}

void TForm1::Copyall1Click()
{
    // Selecting everything for the copy moves the memo's selection, so RefreshMoveViews puts it
    // back on the current move before the memo shows.
    const bool visible = !Memo1->isHidden();
    Memo1->setVisible(false);
    {
        SelectionHandlerDetached detached(*Memo1);
        Memo1->SelectAll();
        Memo1->CopyToClipboard();
    }
    RefreshMoveViews();
    Memo1->setVisible(visible);
}

void TForm1::Print1Click()
{
    // An empty game has nothing to print.
    if (LineLength == 0) return;
    QPrinter& printer = SystemPrinter();
    if (!Dialogs().PrintDialog(this, printer)) return;
    // A long document prints under the progress window, which can stop it.
    ShowNotice(PrintDocument(*Memo1, printer, [](const auto& job) {
        // With a progress window the job runs under it; without one it runs at once with an empty
        // argument.
        if (ProgressForm)
            ProgressForm->Run(job);
        else
            job({});
    }));
}

// ---- Board and move views ---------------------------------------------------------

void TForm1::FormPaint()
{
    // A board too small to draw shows nothing, neither board nor title.
    const bool drawn = SquareSize >= MinSquareSize;
    HeadLabel->setVisible(drawn);
    // A repaint with squares too small clears what Cr showed before.
    if (!drawn) Cr->update();
    // A hidden board is not redrawn.
    if (!drawn || !Cr->isVisible()) return;
    PlaceHeadLabel();
    PaintBoardBitmap();
    Cr->update();
}

void TForm1::PlaceHeadLabel()
{
    // As wide as the board (a longer title is cut there), as high as its text.
    HeadLabel->move(HeadLabel->x(), Cr->y() + Cr->height() + 1);
    HeadLabel->resize(Cr->width(), HeadLabel->sizeHint().height());
}

void TForm1::CreatePieceBitmaps()
{
    BuildPieceBitmaps(SquareSize, Cr->width());
}

void TForm1::ResizeBoard()
{
    BoardMargin = BoardMarginFor(SquareSize);
    // The board is eight squares plus a margin on each side. SquareSize 40 with a margin of 12
    // gives 8*40 + 24 = 344.
    const int w = 8 * SquareSize + 2 * BoardMargin;
    Cr->resize(w, w);
    // The piece bitmaps follow the new square size before the repaint.
    CreatePieceBitmaps();
    FormPaint();
}

void TForm1::Splitter1Moved()
{
    // The square size and title font size come from the pane's current size.
    const BoardFit fit = FitBoardToPane(BoardSplitter->width(), BoardSplitter->height());
    QFont font = HeadLabel->font();
    font.setPointSize(fit.HeadFontSize);
    HeadLabel->setFont(font);
    SquareSize = fit.SquareSize;
    ResizeBoard();
    Memo1->viewport()->update();
}

void TForm1::RefreshMoveViews()
{
    {
        // The current move is selected in the move list, scrolled so that
        // the lines after it show too.
        SelectionHandlerDetached detached(*Memo1);
        const int node = CurrentMoveNode();
        int last = MoveNodeCount - 1;
        // The last node that is a move, skipping any other kinds of node after it.
        while (last >= 0 && MoveNodes[last].Kind != NodeKind::nkMove)
            --last;
        // The caret is first put at the end of the text (for the last move) or 28 characters past
        // the current move (at the end of the line), so the text after it scrolls into view.
        if (node >= 0 && node == last) {
            Memo1->SetSelStart(Memo1->GetTextLen());
        } else if (node >= 0 && CurrentPly == LineLength) {
            Memo1->SetSelStart(std::min<int>(MoveNodes[node].TextPos + 28, Memo1->GetTextLen()));
        }
        // Then the current move is selected. TextPos 100 with length 5 selects characters 100 to
        // 104; with no current move the caret goes to 0.
        Memo1->SetSelStart(node >= 0 ? static_cast<int>(MoveNodes[node].TextPos) : 0);
        Memo1->SetSelLength(node >= 0 ? MoveNodes[node].TextLength : 0);
    }
    FillMoveGrid(*MoveGrid);
    ShowSwButtonImage();
}

void TForm1::CreateMoveGrid()
{
    MoveGrid = new TStringGrid(TreeSheet);
    MoveGrid->setObjectName("MoveGrid");
    MoveGrid->SetFixedRows(0);
    MoveGrid->SetFixedCols(0);
    MoveGrid->SetColor(0xC1C1C1);
    MoveGrid->SetDefaultColWidth(94);
    MoveGrid->SetDefaultRowHeight(17);
    // Cells are drawn only by MoveGridDrawCell.
    MoveGrid->DefaultDrawing = false;
    MoveGrid->SetOptions({TGridOption::goVertLine, TGridOption::goHorzLine,
                          TGridOption::goDrawFocusSelected, TGridOption::goThumbTracking});
    MoveGrid->SetGridLineColor(0xDFDFDF);
    TFont font = MoveGrid->Font();
    font.SetName("VelmoraChess Swiss");
    font.SetStyle({TFontStyle::fsBold});
    MoveGrid->SetFont(font);
    MoveGrid->DecodeText = [](const std::string& s) { return DecodeNotationText(s); };
    MoveGrid->OnDrawCell = [this](QObject*, int c, int r, const TRect& rect, TGridDrawState st) {
        MoveGridDrawCell(c, r, rect, st);
    };
    MoveGrid->OnMouseDown = [this](QObject*, TMouseButton, TShiftState, int, int) {
        MoveGridMouseDown();
    };
    MoveGrid->OnMouseUp = [this](QObject*, TMouseButton b, TShiftState, int x, int y) {
        MoveGridMouseUp(b, x, y);
    };
    SetAlign(MoveGrid, TAlign::alClient);
}

void TForm1::MoveGridDrawCell(int col, int row, const TRect& rect, TGridDrawState state)
{
    DrawMoveGridCell(*MoveGrid, col, row, rect, state);
}

void TForm1::MoveGridMouseDown()
{
    // The grid's own reaction to the press repaints no cell.
    MoveGrid->OnDrawCell = nullptr;
}

void TForm1::MoveGridMouseUp(TMouseButton button, int x, int y)
{
    // The draw handler comes back on any button's release, before the checks below.
    MoveGrid->OnDrawCell = [this](QObject*, int c, int r, const TRect& rect, TGridDrawState st) {
        MoveGridDrawCell(c, r, rect, st);
    };
    // Only a left click with no drag in progress (DragFrom -1) moves in the tree.
    if (button != TMouseButton::mbLeft || DragFrom != -1) return;
    int col = 0, row = 0;
    MoveGrid->MouseToCell(x, y, col, row);
    const std::optional<TreeClick> click = MoveGridClickTarget(*MoveGrid, col, row);
    // No target: the grid is repainted to undo what the press showed.
    if (!click) {
        MoveGrid->Invalidate();
        return;
    }
    // A move in the same line only changes the ply; another line is reached by stepping to its
    // node.
    if (click->SameLine)
        CurrentPly = click->Ply;
    else
        StepToNode(click->Node);
    RefreshAfterNavigation();
}

// ---- Life cycle ----------------------------------------------------------------------

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show starts the restore.
    if (shown_) return;
    shown_ = true;
    // After the first layout, so that the panes have their sizes.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Before the first bitmap exists there is no board to refit.
    if (BoardBitmap.isNull()) return;
    Splitter1Moved();
}

void TForm1::FormShow()
{
    // However short the window or far the bar is dragged, the bottom pane
    // shows the tab of its page whole (now that the tabs are laid out).
    ListSplitter->SetMinSize(ListSplitter->height() - PageControl1->height() +
                             TabsMinimumHeight(*PageControl1));
    ReadLastState();
}

void TForm1::RestoreLayout(const TMemIniFile& ini)
{
    using namespace SettingKeys;
    // The stored share becomes the pane's initial share, or the current one if none is stored.
    // Calibrate applies it.
    BoardSplitter->SetInitialPercent(
        ReadSetting(ini, LayoutBoard, BoardSplitter->InitialPercent()));
    BoardSplitter->Calibrate();
    ListSplitter->SetInitialPercent(ReadSetting(ini, LayoutList, ListSplitter->InitialPercent()));
    ListSplitter->Calibrate();
    for (std::size_t i = 0; i < RecentItems.size(); ++i)
        ShowRecentPath(RecentItems[i], FileNameText(ReadTextSetting(ini, RecentFile[i])));
}

void TForm1::ReadLastState()
{
    using namespace SettingKeys;
    TMemIniFile ini(SettingsFileName());
    QString file = FileNameText(ReadTextSetting(ini, GameFile));
    // A bare file name is taken from the program's folder: "games.pgn" becomes the executable's
    // directory plus "/games.pgn".
    if (!file.isEmpty() && QFileInfo(file).path() == "." && !file.contains('/'))
        file = QFileInfo(TApplication::ExeName()).absolutePath() + "/" + file;
    // Tag is still 1 from the constructor, so Open1Click opens this file without a dialog.
    OpenFile.FileName = file;
    const int number = ReadIntSetting(ini, GameNumber);
    const std::string node = ReadTextSetting(ini, GameNode);
    RestoreLayout(ini);
    const bool skipIntro = ReadFlagSetting(ini, SettingKeys::SkipIntro);

    if (!file.isEmpty()) {
        Open1Click();
        // The stored number is used as a list row. Row 0 selects the header and loads nothing,
        // though the stored move path is still applied.
        if (DatabaseFileHandle != -1 && number >= 0 && number < GameList->RowCount()) {
            GameList->SetRow(number);
            if (number != 0) LoadGame(number, false);
            HexToMovePath(node, SavedLine.data(), MovePathCapacity);
            GoToMovePath(SavedLine.data());
            RefreshAfterNavigation();
        }
    }
    // Cleared even when nothing was opened, so the next open shows the dialog.
    OpenFile.Tag = 0;
    SkipIntro = skipIntro;
    if (Demo) Demo->SkipIntro->setChecked(skipIntro);
    // Timer2 starts the intro after its 500 ms.
    if (!skipIntro) Timer2->start();
}

bool TForm1::FormCloseQuery()
{
    return ConfirmSaveGame();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The window stays open while a list is loading, while the progress form is busy (Tag
    // nonzero), or when the user cancels the save question.
    if (ListLoading || (ProgressForm && ProgressForm->Tag != 0) || !FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TForm1::FormClose()
{
    if (Settings) Settings->SaveSettings();
    // The name is kept only with a database open and a game on the board, so only then is it
    // reopened at the next start.
    if (DatabaseFileHandle == -1 || LineLength == 0) DatabaseFileName.clear();
    // Runs before the database closes, since it reads the loaded game's row from the list.
    WriteLastState();
    CloseDatabaseFile();
    MoveSoundWaves.Release();
    EmbeddedFontHandles.Release();
}

void TForm1::WriteLastState()
{
    using namespace SettingKeys;
    TMemIniFile ini(SettingsFileName());
    WriteTextSetting(ini, GameFile, DatabaseFileName);
    // Without a database, 1 is stored. With one, the stored value is the number cell of the loaded
    // row ("137" gives 137) or 0 for a game that is no row.
    int number = 1;
    if (!DatabaseFileName.empty()) {
        // A game that is no row of the list (a new game) is stored as none.
        number = CurrentGameRow > 0
                     ? std::atoi(std::string(GameList->Cells(NumberColumn, CurrentGameRow)).c_str())
                     : 0;
    }
    WriteSetting(ini, GameNumber, number);
    // The move path is written as hex, read back by HexToMovePath.
    WriteTextSetting(ini, GameNode, MovePathToHex());
    // Whole percents, as SharePercent rounds them.
    WriteSetting(ini, LayoutBoard, SharePercent(*BoardSplitter));
    WriteSetting(ini, LayoutList, SharePercent(*ListSplitter));
    for (std::size_t i = 0; i < RecentItems.size(); ++i)
        WriteTextSetting(ini, RecentFile[i], FileNameBytes(RecentPath(RecentItems[i])));
    WriteFlagSetting(ini, SettingKeys::SkipIntro, Demo ? Demo->SkipIntro->isChecked() : SkipIntro);
    // With a settings object, it writes the file together with its own settings.
    if (Settings)
        Settings->UpdateSettingsFile(ini);
    else
        ini.UpdateFile();
}

void TForm1::Exit1Click()
{
    // Goes through closeEvent, so the same checks and saving apply.
    close();
}

void TForm1::AppException(const std::exception*) {}

void TForm1::ShowAppHint(const QString& hint)
{
    // Application hints show in the status bar.
    statusBar()->showMessage(hint);
}
