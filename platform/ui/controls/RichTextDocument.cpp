// Rich-text documents to and from Qt text documents. Twips become pixels of
// a 96-dpi screen (15 twips a pixel); pictures become image resources of the
// document, decoded only when their size is within bounds.
#include <tresk/platform/ui/controls/RichTextDocument.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>

#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/window/QtText.h>

namespace tresk::ui::richtext {
namespace {

// Carries rich-text documents into Qt text documents and back. Filling writes every paragraph as a
// text block and its runs as formatted text or images; reading walks blocks and fragments and
// rebuilds the runs. What Qt's own formats cannot give back exactly, such as the face name asked
// for and a picture's encoded bytes, travels in custom format properties that both directions
// share. Formatting that a fragment does not state is taken from the caller's defaults.
constexpr double kTwipsPerPixel = 15.0;
// A picture's side and its area in pixels are bounded, so a small picture
// file cannot unfold into an image of gigabytes.
constexpr int kMaxPictureSide = 8192;
// Both limits apply: 8192 by 2048 pixels is exactly at this area and passes, while 8192 by 4096
// has allowed sides but is refused for its area.
constexpr qint64 kMaxPictureArea = 4096LL * 4096;
// Property numbers under which filling stores values for reading. They must stay distinct from one
// another, and the writer and reader of each must agree on its type.
constexpr int kFaceProperty = QTextFormat::UserProperty + 1;
constexpr int kPictureDataProperty = QTextFormat::UserProperty + 2;
constexpr int kPictureKindProperty = QTextFormat::UserProperty + 3;
constexpr int kPictureWidthProperty = QTextFormat::UserProperty + 4;
constexpr int kPictureHeightProperty = QTextFormat::UserProperty + 5;

double Pixels(int twips) { return twips / kTwipsPerPixel; }
// Rounds to the nearest twip, so a value that was divided into fractional pixels returns
// unchanged: 100 twips are about 6.67 pixels, and those give 100 again.
int Twips(double pixels) { return static_cast<int>(std::lround(pixels * kTwipsPerPixel)); }

QColor QtColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }
COLORREF ColorOf(const QColor& color) {
    return RGB(static_cast<BYTE>(color.red()), static_cast<BYTE>(color.green()), static_cast<BYTE>(color.blue()));
}

QTextBlockFormat QtBlockFormat(const ParagraphFormat& format) {
    // Indexed by the value of Alignment, so the order must follow that enum. AlignAbsolute keeps
    // left and right as they are in right-to-left paragraphs, where Qt would otherwise swap them.
    static constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignHCenter,
                                                    Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignJustify};
    QTextBlockFormat block;
    block.setAlignment(kAlignments[static_cast<int>(format.alignment)]);
    block.setLeftMargin(Pixels(format.leftIndent));
    block.setRightMargin(Pixels(format.rightIndent));
    block.setTextIndent(Pixels(format.firstLineIndent));
    block.setTopMargin(Pixels(format.spaceBefore));
    block.setBottomMargin(Pixels(format.spaceAfter));
    return block;
}

ParagraphFormat ParagraphFormatOf(const QTextBlockFormat& block) {
    ParagraphFormat format;
    // Only the horizontal flags matter here. Left needs no test because it is the default of a new
    // ParagraphFormat.
    const Qt::Alignment alignment = block.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter) format.alignment = Alignment::Center;
    if (alignment & Qt::AlignRight) format.alignment = Alignment::Right;
    if (alignment & Qt::AlignJustify) format.alignment = Alignment::Justify;
    format.leftIndent = Twips(block.leftMargin());
    format.rightIndent = Twips(block.rightMargin());
    format.firstLineIndent = Twips(block.textIndent());
    format.spaceBefore = Twips(block.topMargin());
    format.spaceAfter = Twips(block.bottomMargin());
    return format;
}

// The picture as an image, or a null image when it cannot be decoded or is
// larger than any screen shows.
QImage DecodePicture(const Picture& picture) {
    QByteArray bytes(picture.data.data(), static_cast<qsizetype>(picture.data.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, picture.kind == PictureKind::Png ? "png" : "jpeg");
    // The size is asked for before any pixels are decoded, so an oversized picture is turned away
    // without its memory being allocated. A size that cannot be determined counts as a failure
    // too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
        static_cast<qint64>(size.width()) * size.height() > kMaxPictureArea) {
        return QImage();
    }
    return reader.read();
}

void InsertPicture(QTextCursor& cursor, const Run& run, int number) {
    const Picture& picture = *run.picture;
    // The number makes the name unique within one filling; two pictures with the same name would
    // show the same resource.
    const QString name = QStringLiteral("tresk-picture:%1").arg(number);
    const QImage image = DecodePicture(picture);
    // A picture that cannot be decoded is still inserted below with its data, so reading the
    // document back returns it unchanged even though it has no image to show.
    if (!image.isNull()) cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.merge(QtCharFormat(run.format));
    format.setName(name);
    // A size of 0 leaves the property unset, and Qt then uses the image's own size.
    if (picture.widthTwips > 0) format.setWidth(Pixels(picture.widthTwips));
    if (picture.heightTwips > 0) format.setHeight(Pixels(picture.heightTwips));
    // The original encoded bytes are kept, so reading back needs no new encoding and loses no
    // quality. The twip sizes are kept as well, including a 0 that stands for the picture's own
    // size.
    format.setProperty(kPictureDataProperty, QByteArray(picture.data.data(), static_cast<qsizetype>(picture.data.size())));
    format.setProperty(kPictureKindProperty, static_cast<int>(picture.kind));
    format.setProperty(kPictureWidthProperty, picture.widthTwips);
    format.setProperty(kPictureHeightProperty, picture.heightTwips);
    cursor.insertImage(format);
}

// Qt breaks lines at U+2028 and would start a paragraph at U+2029.
QString QtText(std::wstring_view text) {
    QString converted = ToQString(text);
    for (QChar& c : converted) {
        // Paragraph separators become line separators because insertText would start a new block
        // at them, and the number of blocks would no longer match the number of paragraphs.
        if (c == QChar(static_cast<char16_t>(kLineBreak)) || c == QChar::ParagraphSeparator) c = QChar::LineSeparator;
    }
    return converted;
}

std::wstring TextOf(const QString& text) {
    QString converted = text;
    converted.replace(QChar::LineSeparator, QChar(static_cast<char16_t>(kLineBreak)));
    return converted.toStdWString();
}

// Starts from the defaults and replaces only what the Qt format states. A missing property
// therefore means the default, while one that is present with the value false switches a default
// off.
CharacterFormat FormatOf(const QTextCharFormat& qt, const CharacterFormat& defaults) {
    CharacterFormat format = defaults;
    // Reads the stored face name, not Qt's font family, which may be a substitute. Text without
    // this property keeps the default face.
    if (qt.hasProperty(kFaceProperty)) format.face = qt.stringProperty(kFaceProperty).toStdWString();
    // Qt counts in points, so 11.5 points become 23 half points.
    if (qt.hasProperty(QTextFormat::FontPointSize)) format.halfPoints = static_cast<int>(std::lround(qt.fontPointSize() * 2));
    // Weights above medium, such as semi-bold, count as bold, since a run knows only bold or not.
    if (qt.hasProperty(QTextFormat::FontWeight)) format.bold = qt.fontWeight() > QFont::Medium;
    if (qt.hasProperty(QTextFormat::FontItalic)) format.italic = qt.fontItalic();
    if (qt.hasProperty(QTextFormat::TextUnderlineStyle)) format.underline = qt.fontUnderline();
    if (qt.hasProperty(QTextFormat::FontStrikeOut)) format.strikeOut = qt.fontStrikeOut();
    if (qt.hasProperty(QTextFormat::ForegroundBrush)) format.color = ColorOf(qt.foreground().color());
    if (qt.hasProperty(QTextFormat::BackgroundBrush)) format.background = ColorOf(qt.background().color());
    if (qt.hasProperty(QTextFormat::TextVerticalAlignment)) {
        const auto alignment = qt.verticalAlignment();
        format.offset = alignment == QTextCharFormat::AlignSuperScript ? Offset::Superscript
                        : alignment == QTextCharFormat::AlignSubScript ? Offset::Subscript
                                                                        : Offset::None;
    }
    return format;
}

Run PictureRun(const QTextImageFormat& image, const CharacterFormat& defaults) {
    // The run starts with an empty picture in place, so the assignments below have an object to
    // write to.
    Run run{FormatOf(image, defaults), std::wstring(), Picture{}};
    const QByteArray data = image.property(kPictureDataProperty).toByteArray();
    run.picture->data.assign(data.constData(), static_cast<std::size_t>(data.size()));
    run.picture->kind = static_cast<PictureKind>(image.intProperty(kPictureKindProperty));
    run.picture->widthTwips = image.intProperty(kPictureWidthProperty);
    run.picture->heightTwips = image.intProperty(kPictureHeightProperty);
    return run;
}

void ReadFragment(Paragraph& paragraph, const QTextFragment& fragment, const CharacterFormat& defaults) {
    const QTextCharFormat qt = fragment.charFormat();
    // Only images that carry the stored data can become pictures again. Equal image formats side
    // by side can share one fragment, so its length decides the number of runs. Other images go on
    // to the text branch, where their object characters are removed and AppendText ignores what is
    // left if it is empty.
    if (qt.isImageFormat() && qt.hasProperty(kPictureDataProperty)) {
        // One picture per object character of the fragment.
        for (qsizetype i = 0; i < fragment.text().size(); ++i) paragraph.runs.push_back(PictureRun(qt.toImageFormat(), defaults));
        return;
    }
    QString text = fragment.text();
    text.remove(QChar::ObjectReplacementCharacter);
    // AppendText joins fragments whose formats are equal once converted, even if Qt kept them
    // apart for a difference that CharacterFormat does not hold.
    AppendText(paragraph, TextOf(text), FormatOf(qt, defaults));
}

}  // namespace

// States every property except the two colours, even when it is off, so FormatOf does not fill it
// from other defaults later. An absent colour stays unset, which leaves the automatic colour and
// no background.
QTextCharFormat QtCharFormat(const CharacterFormat& format) {
    QTextCharFormat qt;
    qt.setProperty(kFaceProperty, ToQString(format.face));
    qt.setFontFamilies({FamilyOf(format.face.c_str())});
    qt.setFontPointSize(format.halfPoints / 2.0);
    qt.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    qt.setFontItalic(format.italic);
    qt.setFontUnderline(format.underline);
    qt.setFontStrikeOut(format.strikeOut);
    if (format.color) qt.setForeground(QtColor(*format.color));
    if (format.background) qt.setBackground(QtColor(*format.background));
    qt.setVerticalAlignment(format.offset == Offset::Superscript ? QTextCharFormat::AlignSuperScript
                            : format.offset == Offset::Subscript ? QTextCharFormat::AlignSubScript
                                                                 : QTextCharFormat::AlignNormal);
    return qt;
}

void FillQtDocument(QTextDocument& target, const Document& document) {
    target.clear();
    QTextCursor cursor(&target);
    int pictures = 0;
    for (std::size_t index = 0; index < document.paragraphs.size(); ++index) {
        const Paragraph& paragraph = document.paragraphs[index];
        // A cleared Qt document still has one block. The first paragraph takes that block over;
        // inserting one for it would leave an empty paragraph in front.
        if (index == 0) {
            cursor.setBlockFormat(QtBlockFormat(paragraph.format));
        } else {
            cursor.insertBlock(QtBlockFormat(paragraph.format));
        }
        for (const Run& run : paragraph.runs) {
            if (run.picture) {
                InsertPicture(cursor, run, ++pictures);
            } else {
                cursor.insertText(QtText(run.text), QtCharFormat(run.format));
            }
        }
    }
}

Document ReadQtDocument(const QTextDocument& source, const CharacterFormat& defaults) {
    Document document;
    // A new Document already holds one empty paragraph, which would otherwise come before those
    // read from the blocks.
    document.paragraphs.clear();
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        Paragraph paragraph{ParagraphFormatOf(block.blockFormat()), {}};
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            ReadFragment(paragraph, fragment.fragment(), defaults);
        }
        document.paragraphs.push_back(std::move(paragraph));
    }
    // Restores the rule that a document has at least one paragraph, should the source yield no
    // block.
    if (document.paragraphs.empty()) document.paragraphs.emplace_back();
    return document;
}

}  // namespace tresk::ui::richtext
