// Turns an installed manual written in HTML into the PDF the help menu opens:
// A4, the page viewer's CJK font embedded, a page number under every page.
//   manual_pdf <source.html> <target.pdf>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStringList>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>

#include <cstdio>

namespace {

constexpr int kResolution = 300;        // dots per inch of the PDF's layout
constexpr double kMarginMm = 20.0;
constexpr double kFooterMm = 10.0;      // room under the text for the page number
// The page viewer's fonts: IPAGothic keeps the PDF's text searchable (no Kangxi
// radicals in place of 土 or 矢, as the Noto CJK fonts' character maps give).
const QStringList kFontFamilies = {"IPAGothic", "Noto Sans Mono CJK JP"};

double mm_to_dots(double mm) { return mm / 25.4 * kResolution; }

// The build runs this without a desktop session; Qt's notes about that are no
// faults of the manual. Real failures are reported by the program itself.
void only_critical(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(only_critical);
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: manual_pdf <source.html> <target.pdf>\n");
    return 2;
  }
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "manual_pdf: cannot read %s\n", argv[1]);
    return 1;
  }
  const QString html = QString::fromUtf8(source.readAll());

  // Written beside the target and renamed, so a failed run leaves no half PDF.
  QSaveFile target(QString::fromLocal8Bit(argv[2]));
  if (!target.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "manual_pdf: cannot write %s\n", argv[2]);
    return 1;
  }
  {
    QPdfWriter writer(&target);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    writer.setCreator("Velkor5(部分係数法)");

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    QFont font;
    font.setFamilies(kFontFamilies);
    font.setPointSizeF(10.0);
    document.setDefaultFont(font);
    document.setHtml(html);
    writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));

    QPainter painter(&writer);
    const QRect area = painter.viewport();
    const double footer = mm_to_dots(kFooterMm);
    const QSizeF text_size(area.width(), area.height() - footer);
    document.setPageSize(text_size);
    const int pages = document.pageCount();
    QFont number_font = font;
    number_font.setPointSizeF(9.0);
    for (int page = 0; page < pages; ++page) {
      if (page > 0) writer.newPage();
      painter.save();
      painter.translate(0, -page * text_size.height());
      document.drawContents(&painter, QRectF(QPointF(0, page * text_size.height()), text_size));
      painter.restore();
      painter.setFont(number_font);
      painter.drawText(QRectF(0, area.height() - footer, area.width(), footer), Qt::AlignHCenter | Qt::AlignBottom,
                       QString("- %1 / %2 -").arg(page + 1).arg(pages));
    }
  }
  if (!target.commit()) {
    std::fprintf(stderr, "manual_pdf: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
