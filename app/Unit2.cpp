/*
 * The options dialog TSettings builds four tab pages, reads the stored options from the settings
 * file when it is constructed, and on Apply copies its controls into the program-wide board,
 * notation and print values, saves the file, refits the board and calls the Hooks. Two snapshots,
 * appliedOptions_ and appliedChoices_, hold what was last applied; any close other than OK puts
 * them back into the controls, so the dialog reopens showing what is in force. SaveSettings writes
 * only the StoredOptions part; the UnstoredChoices live in the controls and in appliedChoices_.
 * Colour pickers, swatches and default buttons change only the Opt* fields and controls, which
 * take effect at the next Apply. A palette scheme can also be saved to or loaded from a separate
 * ini file.
 */
#include "app/Unit2.h"

#include "app/BoardView.h"
#include "app/SettingsFile.h"
#include "database/RtfBuffer.h"
#include "database/RtfProlog.h"
#include "platform/Fonts.h"
#include "platform/IniFile.h"
#include "platform/Panel.h"
#include "platform/Printer.h"
#include "platform/RadioGroup.h"
#include "platform/SaveFile.h"
#include "platform/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <exception>

// Null until the dialog is constructed; the main window tests it before each use.
TSettings* Settings = nullptr;

namespace {

// Help contexts of the pages, in their order.
constexpr std::array<int, 4> PageHelpContexts{18, 19, 20, 21};

// The figurine fonts that the "Font" group can offer after its two text
// fonts; the item index is the RTF font number, so a choice is offered only
// with the ones before it.
struct FigurineFont {
    // The text of the item added to the Font group.
    const char* Caption;
    const char* Face; // the family the notation document names
};
// Order matters: AddFigurineFonts stops at the first family that is not installed, so with the
// Times family missing the Letter one is not offered either, and each item index still equals its
// RTF font number.
constexpr std::array<FigurineFont, 3> FigurineFonts{{
    {"CB Figurine Aries", "FigurineCB AriesSP"},
    {"CB Figurine Times", "FigurineCB TimeSP"},
    {"CB Figurine Letter", "FigurineCB LetterSP"},
}};

// std::atoi of the setting's default text; text that is not a number gives 0.
int DefaultOf(const Setting& s)
{
    return std::atoi(s.Default);
}

// A control without a choice stands for a default.
int IndexOr(int index, int def)
{
    // Qt reports -1 when a control has no current item; for example IndexOr(-1, 2) is 2 and
    // IndexOr(0, 2) is 0.
    return index >= 0 ? index : def;
}

// The same fallback, taking the default from the Setting's own default text.
int IndexOr(int index, const Setting& s)
{
    return IndexOr(index, DefaultOf(s));
}

// The save and load dialogs of the palette scheme file share these options and differ only in the
// title.
FileDialogOptions SchemeFileDialog(const QString& title)
{
    FileDialogOptions options;
    options.Title = title;
    options.Filter = QStringLiteral("Velmora settings|*.ini");
    options.DefaultExt = QStringLiteral("ini");
    return options;
}

// An error box with only an OK button.
void SayError(const QString& text)
{
    Dialogs().MessageDlg(text, TMsgDlgType::mtError, mbOKOnly, 0);
}

// A 14 by 14 swatch for the colour buttons: filled with the colour, with a one-pixel black frame,
// since drawRect(0, 0, 13, 13) with a 1-pixel pen covers pixels 0 to 13 on each edge.
QIcon ColorIcon(std::uint32_t color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

} // namespace

// Builds the pages, then reads and applies the stored options, so the board values come from the
// file by the time the constructor returns, unless reading throws.
TSettings::TSettings(QWidget* parent, SettingsHooks hooks)
    : TModalForm(parent), Hooks(std::move(hooks))
{
    setObjectName("Settings");
    setWindowTitle(" Options");
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);

    SettingControl = new QTabWidget(this);
    SettingControl->setObjectName("SettingControl");
    // The page pointers, their tab captions, pageNames and PageHelpContexts are matched by index,
    // so a page added to one array needs the same place in the others.
    const std::array<std::pair<QWidget**, const char*>, 4> pages{{
        {&MoveList, "Movelist"},
        {&BoardControl, "Board"},
        {&VelmoraControl, "Velmora"},
        {&TabSheet1, "Print"},
    }};
    const std::array<const char*, 4> pageNames{"MoveList", "BoardControl", "VelmoraControl",
                                               "TabSheet1"};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        *pages[i].first = new QWidget(SettingControl);
        (*pages[i].first)->setObjectName(pageNames[i]);
        SettingControl->addTab(*pages[i].first, pages[i].second);
    }
    // The pages must exist before they are filled, and BuildButtons must run before the layout
    // below adds OKButton, CancelButton and ApplyButton.
    BuildMoveListPage();
    BuildBoardPage();
    BuildVelmoraPage();
    BuildPrintPage();
    BuildButtons();
    HelpContext = PageHelpContexts[0];
    connect(SettingControl, &QTabWidget::currentChanged, this, [this](int page) {
        // currentChanged passes -1 when there is no current tab, which must not index the array.
        if (page >= 0 && page < static_cast<int>(PageHelpContexts.size()))
            HelpContext = PageHelpContexts[static_cast<std::size_t>(page)];
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(ApplyButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(SettingControl);
    layout->addLayout(buttons);
    // SetFixedSize keeps the dialog at the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Offered before the stored choice is read, so that it is kept.
    AddFigurineFonts();
    // These snapshots hold the controls' initial state; if reading the file throws, a later Cancel
    // restores these values.
    appliedOptions_ = ControlOptions();
    appliedChoices_ = ControlChoices();
    // Called before the settings file is read below.
    RemoveStaleSaveFiles(SettingsFileName(), StaleSaveFileAge);
    try {
        // The option sections read from the settings file are shown in the controls first; Apply
        // below then makes them the values in force.
        ShowOptions(ReadOptionSections(TMemIniFile(SettingsFileName())));
        // The hook learns the stored piece size before Apply refits the board.
        if (Hooks.OnPieceSize) Hooks.OnPieceSize(PieceSizePercent);
        // Apply also writes the settings file back, so the file holds exactly what is in force.
        ApplyButtonClick();
    } catch (const std::exception&) {
        // The options keep what was read and applied up to here.
    }
}

void TSettings::AddFigurineFonts()
{
    for (const FigurineFont& f : FigurineFonts) {
        // break rather than continue keeps the item indexes free of gaps.
        if (!FontFamilyInstalled(QLatin1String(f.Face))) break;
        FontGroup->AddItem(QLatin1String(f.Caption));
    }
}

// ---- Reading and writing the controls --------------------------------------------

void TSettings::ShowOptions(const StoredOptions& o)
{
    // The palette is copied, then ShowPalette repaints the cells from it.
    PieceLabels = o.Palette;
    ShowPalette();
    SquareSize = o.Size;
    PieceSizePercent = o.PieceSize;
    OptDarkSquare = o.DarkSquare;
    OptLightSquare = o.LightSquare;
    OptDarkPiece = o.DarkPiece;
    OptLightPiece = o.LightPiece;
    ShowColorButtons();
    LTrack->setValue(o.LightContrast);
    SlideCombo->setCurrentIndex(o.Sliding);
    NoteCombo->setCurrentIndex(o.PieceLetters);
    DefaultMove->setCurrentIndex(o.DefaultMove);
    SizeGroup->SetItemIndex(o.FontSize);
    FontGroup->SetItemIndex(o.FontType);
    FigurGroup->SetItemIndex(o.Figurin);
    StartBox->setChecked(o.StartDiag);
    CoordsBox->setChecked(o.Coords);
    GradientBox->setChecked(o.Grad);
    ShadowBox->setChecked(o.Shadow);
    SoundBox->setChecked(o.Sound);
}

// The reverse of ShowOptions; a choice control without a selection stores the setting's default
// instead of -1.
StoredOptions TSettings::ControlOptions() const
{
    StoredOptions o;
    o.Palette = PieceLabels;
    o.Size = SquareSize;
    o.PieceSize = PieceSizePercent;
    o.DarkSquare = OptDarkSquare;
    o.LightSquare = OptLightSquare;
    o.DarkPiece = OptDarkPiece;
    o.LightPiece = OptLightPiece;
    o.LightContrast = LTrack->value();
    o.Sliding = IndexOr(SlideCombo->currentIndex(), OptionKeys::Sliding);
    o.Coords = CoordsBox->isChecked();
    o.Grad = GradientBox->isChecked();
    o.Shadow = ShadowBox->isChecked();
    o.Sound = SoundBox->isChecked();
    o.PieceLetters = IndexOr(NoteCombo->currentIndex(), OptionKeys::PieceLetters);
    o.DefaultMove = IndexOr(DefaultMove->currentIndex(), OptionKeys::DefaultMove);
    o.FontSize = IndexOr(SizeGroup->ItemIndex(), OptionKeys::FontSize);
    o.FontType = IndexOr(FontGroup->ItemIndex(), OptionKeys::FontType);
    o.Figurin = IndexOr(FigurGroup->ItemIndex(), OptionKeys::Figurin);
    o.StartDiag = StartBox->isChecked();
    return o;
}

// Choices that are not written to the file; appliedChoices_ keeps them so that Cancel can put them
// back.
TSettings::UnstoredChoices TSettings::ControlChoices() const
{
    UnstoredChoices c;
    c.Notation = NotaGroup->ItemIndex();
    c.NumberStyle = MvNumGroup->ItemIndex();
    c.Depth = DepthEdit->value();
    c.PieceSets = {LtSetCombo->currentIndex(), DkSetCombo->currentIndex()};
    c.Hint = HintBox->isChecked();
    c.NoDiagrams = NoDiags->isChecked();
    c.DiagCoords = CoordsDg->isChecked();
    c.DiagBlackView = RevDiag->isChecked();
    c.Margins = {LeftMarg->value(), RightMarg->value(), TopMarg->value(), BottomMarg->value()};
    // A frame that is drawn lowered marks the piece colour swatch that was chosen.
    for (int i = 0; i < SwatchCount; ++i)
        c.Lowered[static_cast<std::size_t>(i)] = SwatchLowered(i);
    return c;
}

void TSettings::ShowChoices(const UnstoredChoices& c)
{
    NotaGroup->SetItemIndex(c.Notation);
    MvNumGroup->SetItemIndex(c.NumberStyle);
    DepthEdit->setValue(c.Depth);
    LtSetCombo->setCurrentIndex(c.PieceSets[0]);
    DkSetCombo->setCurrentIndex(c.PieceSets[1]);
    HintBox->setChecked(c.Hint);
    NoDiags->setChecked(c.NoDiagrams);
    CoordsDg->setChecked(c.DiagCoords);
    RevDiag->setChecked(c.DiagBlackView);
    LeftMarg->setValue(c.Margins[0]);
    RightMarg->setValue(c.Margins[1]);
    TopMarg->setValue(c.Margins[2]);
    BottomMarg->setValue(c.Margins[3]);
    for (int i = 0; i < SwatchCount; ++i)
        SwatchFrames[static_cast<std::size_t>(i)]->SetBevelOuter(
            c.Lowered[static_cast<std::size_t>(i)] ? TBevelCut::bvLowered : TBevelCut::bvRaised);
}

// What was last applied, except for the two size fields, which the board view changes outside the
// dialog, so their current values are used.
StoredOptions TSettings::OptionsInForce() const
{
    StoredOptions o = appliedOptions_;
    // Not controls of the dialog: the board view changes them.
    o.Size = SquareSize;
    o.PieceSize = PieceSizePercent;
    return o;
}

// Only the option sections of OptionsInForce are written; the dialog's current, unapplied controls
// are not saved.
bool TSettings::SaveSettings()
{
    TMemIniFile ini(SettingsFileName());
    WriteOptionSections(ini, OptionsInForce());
    return UpdateSettingsFile(ini);
}

bool TSettings::UpdateSettingsFile(const TMemIniFile& ini)
{
    // UpdateFile reports whether the file was written.
    const bool written = ini.UpdateFile();
    // Said once, not at every Apply, while the file stays unwritable.
    if (!written && !saveFailed_)
        SayError((ini.ReadFailed() ? "Can't read the settings file\n"
                                   : "Can't write the settings file\n") +
                 ini.FileName());
    // Cleared after a successful write, so a later failure is reported again.
    saveFailed_ = !written;
    return written;
}

// ---- Apply ---------------------------------------------------------------------------

void TSettings::ApplyControls()
{
    // Read once from the controls; the same values also become appliedOptions_ at the end.
    const StoredOptions o = ControlOptions();
    BoardDarkSquare = OptDarkSquare;
    BoardLightSquare = OptLightSquare;
    BoardDarkPiece = OptDarkPiece;
    BoardLightPiece = OptLightPiece;
    // A set combo without a choice falls back to light 0 and dark 1, the same values Button1Click
    // sets.
    PieceSet = {IndexOr(LtSetCombo->currentIndex(), 0), IndexOr(DkSetCombo->currentIndex(), 1)};
    LightContrast = o.LightContrast;
    ShowCoords = o.Coords;
    UseShadow = o.Shadow;
    UseGradient = o.Grad;
    BoardSound = o.Sound;
    MoveHint = HintBox->isChecked();
    NoDiagrams = NoDiags->isChecked();
    DiagCoords = CoordsDg->isChecked();
    // The clamp keeps the index within 0 to 3, so a stored 7 uses entry 3 and -2 uses entry 0.
    SlideDelayMs = SlideDelayTable[static_cast<std::size_t>(std::clamp(o.Sliding, 0, 3))];
    MoveNumberStyle = IndexOr(MvNumGroup->ItemIndex(), 0);
    MoveFontSize = o.FontSize;
    // The combo index is shifted by two: index 0 gives -2, index 2 gives 0.
    LoadToMove = o.DefaultMove - 2;
    MoveFontType = o.FontType;
    DiagBlackView = RevDiag->isChecked();
    DiagAtStart = o.StartDiag;
    // Only an index above 0 selects long notation; 0 and -1 (no selection) keep the short form.
    LongNotation = NotaGroup->ItemIndex() > 0;
    FigurineNotation = o.Figurin != 0;
    RightMarginMm = RightMarg->value();
    LeftMarginMm = LeftMarg->value();
    TopMarginMm = TopMarg->value();
    BottomMarginMm = BottomMarg->value();
    ExpandDepth = DepthEdit->value();
    // The snapshots are updated last, so they match exactly what was copied into the values above.
    appliedOptions_ = o;
    appliedChoices_ = ControlChoices();
}

void TSettings::ApplyButtonClick()
{
    // The order matters: the values in force are set first, then saved, then the board is fitted;
    // the letters, colour table and prolog that depend on them follow, and the hook runs last.
    ApplyControls();
    SaveSettings();
    FitBoard();
    // The piece letters are the first six characters of the chosen item.
    const QString letters = NoteCombo->itemText(ControlOptions().PieceLetters);
    for (int i = 0; i < 6 && i < letters.size(); ++i)
        PieceLetterChars[static_cast<std::size_t>(i + 1)] = letters[i].toLatin1();
    BuildRtfColorTable();
    // Before the main window has made the notation buffer there is no prolog to write.
    if (RtfBuffer.size() > RtfBufferSlack) RtfPrologEnd = WriteRtfProlog(0);
    if (Hooks.OnApplied) Hooks.OnApplied();
}

void TSettings::FitBoard()
{
    // Without the hook, or while the pane has no size (hidden or not laid out), SquareSize stays
    // as it is.
    if (!Hooks.BoardPaneSize) return;
    const QSize pane = Hooks.BoardPaneSize();
    if (pane.isEmpty()) return;
    // The board view's own rule, so that Apply and a resized pane agree and
    // the title under a board in a wide pane stays in view.
    SquareSize = FitBoardToPane(pane.width(), pane.height()).SquareSize;
}

void TSettings::OKButtonClick()
{
    ApplyButtonClick();
    // done with mrOk skips the restore step, so the values just applied remain in the controls.
    done(mrOk);
}

void TSettings::CancelButtonClick()
{
    done(mrCancel);
}

// Any result other than mrOk puts the controls back to what is in force, so changes that were not
// applied are dropped.
void TSettings::done(int result)
{
    if (result != mrOk) {
        // OptionsInForce rather than appliedOptions_, so the size fields keep what the board view
        // has set since the last Apply.
        ShowOptions(OptionsInForce());
        ShowChoices(appliedChoices_);
    }
    TModalForm::done(result);
}

// The main window's scheme change sets the piece sets outside the dialog; updating appliedChoices_
// as well stops a later Cancel from restoring the old sets.
void TSettings::KeepPieceSets(int light, int dark)
{
    LtSetCombo->setCurrentIndex(light);
    DkSetCombo->setCurrentIndex(dark);
    appliedChoices_.PieceSets = {light, dark};
}

MoveGridMetrics MoveGridMetricsFor(int moveFontSize)
{
    // Font size choice 0 gives a 10-point font with 15-pixel rows; any other value gives 12 and
    // 17.
    return moveFontSize == 0 ? MoveGridMetrics{10, 15} : MoveGridMetrics{12, 17};
}

void ApplyMoveGridFont(TStringGrid& grid)
{
    const MoveGridMetrics m = MoveGridMetricsFor(MoveFontSize);
    TFont font = grid.Font();
    font.SetSize(m.FontSize);
    grid.SetFont(font);
    grid.SetDefaultRowHeight(m.RowHeight);
    // The canvas gets the grid's font too, so owner-drawn cells use the same size as the rows.
    grid.Canvas.Font = grid.Font();
}

// ---- The palette scheme file ---------------------------------------------------------

void TSettings::Button2Click()
{
    const std::optional<FileDialogResult> chosen =
        Dialogs().SaveFileDialog(this, SchemeFileDialog("Saving Velmora settings"));
    if (!chosen) return;
    const QString name = WithDefaultExt(chosen->FileName, "ini");
    TMemIniFile ini(name);
    // Only the palette section goes into this file, not the other options.
    WritePaletteSection(ini, PieceLabels);
    if (!ini.UpdateFile()) SayError("Can't write " + name);
}

void TSettings::Button3Click()
{
    const std::optional<FileDialogResult> chosen =
        Dialogs().OpenFileDialog(this, SchemeFileDialog("Loading Velmora settings"));
    if (!chosen) return;
    const QString name = chosen->FileName;
    const QFileInfo info(name);
    // Checked before parsing, so an unreadable file and a file without colours get different
    // messages.
    if (!info.isFile() || !info.isReadable()) {
        SayError("Can't read " + name);
        return;
    }
    const std::optional<PiecePalette> palette = ReadPaletteScheme(TMemIniFile(name));
    if (!palette) {
        SayError("No Velmora colours in " + name);
        return;
    }
    // Only the palette cells change here; the board uses the new colours after Apply.
    PieceLabels = *palette;
    ShowPalette();
}

// ---- Colour pickers and defaults ------------------------------------------------------

bool TSettings::PickColor(std::uint32_t& color)
{
    const std::optional<QColor> chosen = Dialogs().ColorDialog(this, ToQColor(color), true);
    if (!chosen) return false;
    // Only the low 24 bits are kept, so 0xFF123456 becomes 0x123456.
    color = FromQColor(*chosen) & 0xFFFFFF;
    return true;
}

void TSettings::LiSqClick()
{
    if (PickColor(OptLightSquare)) ShowColorButtons();
}

void TSettings::DaSqClick()
{
    if (PickColor(OptDarkSquare)) ShowColorButtons();
}

void TSettings::LiPiClick()
{
    if (!PickColor(OptLightPiece)) return;
    // A hand-picked piece colour matches no swatch, and -1 raises every frame.
    LowerSwatch(-1);
    ShowColorButtons();
}

void TSettings::DaPiClick()
{
    if (!PickColor(OptDarkPiece)) return;
    LowerSwatch(-1);
    ShowColorButtons();
}

void TSettings::PaletteButtonClick(int piece, bool inner, int tag)
{
    // A piece or side index out of range is ignored rather than indexing PieceLabels.
    if (piece < 0 || piece >= PalettePieces || tag < 0 || tag >= PaletteSides) return;
    PieceColorPair& cell =
        PieceLabels[static_cast<std::size_t>(tag)][static_cast<std::size_t>(piece)];
    // inner picks the fill colour, otherwise the contour; the cells are repainted only when a
    // colour was chosen.
    if (PickColor(inner ? cell.Inner : cell.Contour)) ShowPalette();
}

void TSettings::SwatchClick(int frame)
{
    const SwatchPair colors = SwatchColors(frame);
    OptLightPiece = colors.Light;
    OptDarkPiece = colors.Dark;
    // The chosen frame is lowered and all others raised, which is what SwatchLowered later reads
    // back.
    LowerSwatch(frame);
    ShowColorButtons();
}

void TSettings::LowerSwatch(int frame)
{
    for (int i = 0; i < SwatchCount; ++i)
        SwatchFrames[static_cast<std::size_t>(i)]->SetBevelOuter(i == frame ? TBevelCut::bvLowered
                                                                            : TBevelCut::bvRaised);
}

bool TSettings::SwatchLowered(int frame) const
{
    return SwatchFrames.at(static_cast<std::size_t>(frame))->BevelOuter() == TBevelCut::bvLowered;
}

// Resets the board page controls and colours; like the pickers, they take effect at the next
// Apply.
void TSettings::Button1Click()
{
    OptDarkSquare = 0xA4A4A4;
    OptLightSquare = 0xC0C0C0;
    OptDarkPiece = 0x090909;
    OptLightPiece = 0x090909;
    CoordsBox->setChecked(false);
    ShadowBox->setChecked(false);
    SoundBox->setChecked(false);
    GradientBox->setChecked(false);
    HintBox->setChecked(true);
    SlideCombo->setCurrentIndex(2);
    LtSetCombo->setCurrentIndex(0);
    DkSetCombo->setCurrentIndex(1);
    LowerSwatch(3);
    ShowColorButtons();
}

// Resets the Velmora page: the contrast slider and the piece palette.
void TSettings::Button5Click()
{
    LTrack->setValue(61);
    PieceLabels = VelmoraDefaultColors;
    ShowPalette();
}

void TSettings::Button4Click()
{
    Printer().SetupDialog(this);
}

// ---- Views of the colours ---------------------------------------------------------------

void TSettings::ShowPalette()
{
    for (int side = 0; side < PaletteSides; ++side) {
        for (int piece = 0; piece < PalettePieces; ++piece) {
            const PieceColorPair& colors = PieceLabels[side][piece];
            QLabel* cell = PaletteCells[side][piece];
            QPalette palette = cell->palette();
            // Each cell shows the contour as its text colour and the inner colour as its
            // background.
            palette.setColor(QPalette::WindowText, ToQColor(colors.Contour));
            palette.setColor(QPalette::Window, ToQColor(colors.Inner));
            cell->setPalette(palette);
        }
    }
}

void TSettings::ShowColorButtons()
{
    // The buttons show the Opt* values being edited, which can differ from the board's colours
    // until Apply.
    LiSq->setIcon(ColorIcon(OptLightSquare));
    DaSq->setIcon(ColorIcon(OptDarkSquare));
    LiPi->setIcon(ColorIcon(OptLightPiece));
    DaPi->setIcon(ColorIcon(OptDarkPiece));
}
