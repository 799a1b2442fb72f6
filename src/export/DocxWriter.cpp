// Office Open XML: the document, its styles, list numbering, core properties and, in standard
// manuscript format, the running header.

#include "export/Writers.h"
#include "export/ZipPackage.h"

#include <QMap>

namespace tamsel {

namespace {

// Every part written below starts with this declaration; standalone="yes" marks the part as
// needing no external DTD.
const char* const kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// The w and r namespace declarations shared by the document, numbering, styles and header roots; r
// is used where a relationship id appears, as in the header reference.
const char* const kW = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// Converts points to twentieths of a point, the unit of OOXML indents and page sizes: 36 pt
// becomes 720, and 0.03 pt rounds up to 1.
int twips(double points) {
    return qRound(points * 20);
}

// Builds one w:r for a run: the flags go into w:rPr in the order the WordprocessingML schema
// sequence requires (b, i, strike, color, u, shd), and the text is split so line breaks and tabs
// become their own elements.
QString runXml(const TextRun& r) {
    QString props;
    if (r.bold) props += QLatin1String("<w:b/>");
    if (r.italic) props += QLatin1String("<w:i/>");
    if (r.strike) props += QLatin1String("<w:strike/>");
    // QColor::name() yields "#rrggbb"; dropping the hash and upper-casing gives the hex form, so
    // #1a2b3c becomes 1A2B3C.
    if (r.colour.isValid())
        props += QStringLiteral("<w:color w:val=\"%1\"/>").arg(r.colour.name().mid(1).toUpper());
    if (r.underline) props += QLatin1String("<w:u w:val=\"single\"/>");
    if (r.background.isValid())
        props += QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"%1\"/>")
                     .arg(r.background.name().mid(1).toUpper());
    QString out = QLatin1String("<w:r>");
    if (!props.isEmpty()) out += QLatin1String("<w:rPr>") + props + QLatin1String("</w:rPr>");
    // Ordinary characters collect in pending and go out as one w:t only when a break, a tab or the
    // end interrupts them; xml:space="preserve" keeps leading and trailing spaces. An empty run
    // text yields a run with properties only.
    QString pending;
    auto flush = [&] {
        if (!pending.isEmpty())
            out += QLatin1String("<w:t xml:space=\"preserve\">") + XmlText(pending) + QLatin1String("</w:t>");
        pending.clear();
    };
    // For the text a, tab, b the output is a w:t holding a, a w:tab, then a w:t holding b; both
    // U+2028 and a newline become w:br.
    for (QChar c : r.text) {
        if (c == QChar::LineSeparator || c == u'\n') {
            flush();
            out += QLatin1String("<w:br/>");
        } else if (c == u'\t') {
            flush();
            out += QLatin1String("<w:tab/>");
        } else {
            pending += c;
        }
    }
    flush();
    return out + QLatin1String("</w:r>");
}

// Maps a paragraph kind to a style id defined in styles(); any other kind, such as Body, returns
// null, gets no w:pStyle and falls back to Normal.
const char* styleOf(Paragraph::Kind kind) {
    switch (kind) {
    case Paragraph::Kind::Title:
        return "Title";
    case Paragraph::Kind::Byline:
        return "Byline";
    case Paragraph::Kind::Contact:
        return "Contact";
    case Paragraph::Kind::PartHeading:
        return "Heading1";
    case Paragraph::Kind::ChapterHeading:
        return "Heading2";
    case Paragraph::Kind::SceneBreak:
        return "SceneBreak";
    default:
        return nullptr;
    }
}

// Produces the XML parts of the package from one manuscript. document() must run before
// numbering(), because paragraphXml records each list it meets in m_lists; the other parts read
// only the manuscript and the options.
class DocxBuilder {
  public:
    // The font goes into the document defaults: the trimmed manuscript font in manuscript format
    // when it is not blank, otherwise Times New Roman.
    DocxBuilder(const Manuscript& m, const ExportOptions& o) : m_m(m), m_manuscript(o.manuscriptFormat) {
        m_font = o.manuscriptFormat && !o.manuscriptFont.trimmed().isEmpty()
                     ? o.manuscriptFont.trimmed()
                     : QStringLiteral("Times New Roman");
    }

    // Assembles the body paragraph by paragraph, then the section properties, which
    // WordprocessingML places last in w:body.
    QString document() {
        QString body;
        bool first = true;
        qsizetype i = 0;
        const auto& ps = m_m.paragraphs;
        if (m_manuscript) {
            // Contact details at the top left, the length at the right, the title a third of
            // the way down: the first page of a submission.
            bool titlePage = false;
            // Only the unbroken run of title-page paragraphs at the start is replaced: they are
            // skipped, the generated title page stands in for them, and first is cleared so a
            // following section start still breaks the page.
            for (; i < ps.size() && ps[i].onTitlePage(); ++i)
                titlePage = true;
            if (titlePage) {
                body += titlePageXml();
                first = false;
            }
        }
        for (; i < ps.size(); ++i) {
            body += paragraphXml(ps[i], first);
            first = false;
        }
        QString sect = QLatin1String("<w:sectPr>");
        // rIdHeader must match the relationship id that WriteDocx writes into
        // word/_rels/document.xml.rels, which holds it only for manuscripts.
        if (m_manuscript) sect += QLatin1String("<w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>");
        // Manuscripts go out on US Letter; everything else on A4.
        sect += m_manuscript ? QLatin1String("<w:pgSz w:w=\"12240\" w:h=\"15840\"/>")
                             : QLatin1String("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>");
        // 1440 twips gives one-inch margins on every side, and the header and footer sit 720
        // twips, half an inch, from the page edge.
        sect += QLatin1String("<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" "
                              "w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>");
        // titlePg gives the first page a header of its own; none is referenced, so the running
        // header begins on page two and the title page stays bare.
        if (m_manuscript) sect += QLatin1String("<w:titlePg/>");
        sect += QLatin1String("</w:sectPr>");
        return QLatin1String(kXmlHead) + QStringLiteral("<w:document %1><w:body>").arg(QLatin1String(kW)) +
               body + sect + QLatin1String("</w:body></w:document>");
    }

    // Writes two abstract definitions, 0 for bullets and 1 for decimals, then one w:num per list
    // id gathered by paragraphXml, each pointing at the abstract of its kind; run before
    // document(), it would list no w:num at all.
    QString numbering() const {
        QString out = QLatin1String(kXmlHead) + QStringLiteral("<w:numbering %1>").arg(QLatin1String(kW));
        for (int abstract = 0; abstract < 2; ++abstract) {
            out += QStringLiteral(
                       "<w:abstractNum w:abstractNumId=\"%1\"><w:multiLevelType w:val=\"singleLevel\"/>"
                       "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>")
                       .arg(abstract);
            // In the decimal level text, %1 is Word's literal placeholder for the level-one
            // number, not a QString argument; the level indents 720 twips with a 360 hanging,
            // which paragraphXml repeats on list paragraphs.
            out += abstract == 0 ? QStringLiteral("<w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\u2022\"/>")
                                 : QStringLiteral("<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/>");
            out += QLatin1String(
                "<w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr>"
                "</w:lvl></w:abstractNum>");
        }
        // QMap iterates in ascending numId order, so the output does not depend on the order the
        // lists appeared in.
        for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it) {
            out += QStringLiteral("<w:num w:numId=\"%1\"><w:abstractNumId w:val=\"%2\"/>")
                       .arg(it.key())
                       .arg(it.value());
            // Each numbered list counts from 1 again.
            if (it.value() == 1)
                out += QLatin1String(
                    "<w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"1\"/></w:lvlOverride>");
            out += QLatin1String("</w:num>");
        }
        return out + QLatin1String("</w:numbering>");
    }

    QString styles() const {
        const QString body =
            m_manuscript ? QStringLiteral("<w:spacing w:after=\"0\" w:line=\"480\" w:lineRule=\"auto\"/>"
                                          "<w:ind w:firstLine=\"720\"/>")
                         : QStringLiteral("<w:spacing w:after=\"120\" w:line=\"276\" w:lineRule=\"auto\"/>");
        QString out = QLatin1String(kXmlHead) + QStringLiteral("<w:styles %1>").arg(QLatin1String(kW));
        // The defaults set the font for all four script slots, a size of 24 half-points (12 pt)
        // and the manuscript's language.
        out += QStringLiteral(
                   "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" "
                   "w:eastAsia=\"%1\" "
                   "w:cs=\"%1\"/><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/><w:lang w:val=\"%2\"/></w:rPr>"
                   "</w:rPrDefault><w:pPrDefault><w:pPr>%3</w:pPr></w:pPrDefault></w:docDefaults>")
                   .arg(XmlText(m_font), XmlText(m_m.language), body);
        out += QLatin1String(
            "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
            "<w:qFormat/></w:style>");
        // Centred styles also zero the first-line indent, which they would otherwise inherit from
        // the manuscript default.
        const QString centred = QStringLiteral("<w:ind w:firstLine=\"0\"/><w:jc w:val=\"center\"/>");
        auto style = [&](const char* id, const char* name, const QString& pPr, const QString& rPr) {
            return QStringLiteral("<w:style w:type=\"paragraph\" w:styleId=\"%1\"><w:name w:val=\"%2\"/>"
                                  "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/>"
                                  "<w:pPr>%3</w:pPr><w:rPr>%4</w:rPr></w:style>")
                .arg(QLatin1String(id), QLatin1String(name), pPr, rPr);
        };
        const QString headingSpace =
            QStringLiteral("<w:keepNext/><w:spacing w:before=\"480\" w:after=\"240\"/>");
        // The title sits 2880 twips, two inches, down; outside manuscript format it is bold at 48
        // half-points (24 pt), while manuscripts keep the body size.
        out += style("Title", "Title",
                     QStringLiteral("<w:spacing w:before=\"2880\" w:after=\"240\"/>") + centred,
                     m_manuscript ? QString() : QStringLiteral("<w:b/><w:sz w:val=\"48\"/>"));
        out += style("Byline", "Byline", centred, {});
        out += style("Contact", "Contact",
                     m_manuscript ? QStringLiteral("<w:spacing w:line=\"240\" w:lineRule=\"auto\"/>"
                                                   "<w:ind w:firstLine=\"0\"/>")
                                  : centred,
                     {});
        // outlineLvl 0 and 1 place part and chapter headings in the document outline, and keepNext
        // holds each heading with the next paragraph; outside manuscripts they are 18 pt and 15
        // pt.
        out += style("Heading1", "heading 1",
                     headingSpace + centred + QStringLiteral("<w:outlineLvl w:val=\"0\"/>"),
                     m_manuscript ? QString() : QStringLiteral("<w:sz w:val=\"36\"/>"));
        out += style("Heading2", "heading 2",
                     headingSpace + centred + QStringLiteral("<w:outlineLvl w:val=\"1\"/>"),
                     m_manuscript ? QString() : QStringLiteral("<w:sz w:val=\"30\"/>"));
        out += style("SceneBreak", "Scene Break", centred, {});
        return out + QLatin1String("</w:styles>");
    }

    // The right-aligned running header: the author's last space-separated word, the upper-cased
    // title, then a PAGE field, e.g. a three-word author and the title Rain give the third word, "
    // / RAIN / ", then the page number.
    QString header() const {
        const QStringList names = m_m.author.split(u' ', Qt::SkipEmptyParts);
        const QString surname = names.isEmpty() ? QString() : names.last();
        QStringList parts;
        if (!surname.isEmpty()) parts << surname;
        if (!m_m.title.isEmpty()) parts << m_m.title.toUpper();
        const QString lead =
            parts.isEmpty() ? QString() : parts.join(QLatin1String(" / ")) + QLatin1String(" / ");
        // fldChar begin, separate and end bracket the PAGE instruction; the 1 between separate and
        // end is the value shown until the field is updated.
        return QLatin1String(kXmlHead) +
               QStringLiteral("<w:hdr %1><w:p><w:pPr><w:spacing w:line=\"240\" w:lineRule=\"auto\"/>"
                              "<w:ind w:firstLine=\"0\"/><w:jc w:val=\"right\"/></w:pPr>")
                   .arg(QLatin1String(kW)) +
               runXml({lead}) +
               QLatin1String("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText "
                             "xml:space=\"preserve\"> PAGE "
                             "</w:instrText></w:r><w:r><w:fldChar "
                             "w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></w:r>"
                             "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:hdr>");
    }

    bool manuscript() const { return m_manuscript; }

  private:
    // One styled paragraph with optional extra pPr content; empty text gives a paragraph with no
    // run.
    QString simple(const char* style, const QString& text, const QString& extra = {}) const {
        return QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"%1\"/>%2</w:pPr>%3</w:p>")
            .arg(QLatin1String(style), extra, text.isEmpty() ? QString() : runXml({text}));
    }

    // Builds the title page from the manuscript's fields, not from the skipped paragraphs; the
    // right tab at 9360 twips is 6.5 inches, the text width of Letter inside one-inch margins.
    QString titlePageXml() const {
        QString out;
        // The name at the left margin and the length at the right, on the first line.
        out += simple("Contact", m_m.author + u'\t' + ApproximateWords(m_m.words),
                      QStringLiteral("<w:tabs><w:tab w:val=\"right\" w:pos=\"9360\"/></w:tabs>"));
        // Email and website each get a Contact line only when not empty.
        for (const QString& line : {m_m.email, m_m.website})
            if (!line.isEmpty()) out += simple("Contact", line);
        out += simple("Title", m_m.title.toUpper());
        if (!m_m.author.isEmpty()) out += simple("Byline", QStringLiteral("by ") + m_m.author);
        return out;
    }

    // Renders one paragraph and records its list in m_lists, which is why it is not const.
    QString paragraphXml(const Paragraph& p, bool first) {
        QString props;
        if (const char* style = styleOf(p.kind))
            props += QStringLiteral("<w:pStyle w:val=\"%1\"/>").arg(QLatin1String(style));
        // The first paragraph never takes a page break, even when it starts a section.
        if (p.startsSection && !first) props += QLatin1String("<w:pageBreakBefore/>");
        if (p.list != Paragraph::List::None) {
            const int numId = p.listId;
            // insert overwrites, so a list id seen with both kinds ends up with the kind of its
            // last paragraph.
            m_lists.insert(numId, p.list == Paragraph::List::Bullet ? 0 : 1);
            props +=
                QStringLiteral("<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"%1\"/></w:numPr>").arg(numId);
        }
        const int left = twips(p.leftIndent), right = twips(p.rightIndent),
                  firstLine = twips(p.firstLineIndent);
        // Explicit indents are written only for Body paragraphs; the styled kinds take theirs from
        // styles().
        if (p.kind == Paragraph::Kind::Body &&
            (left || right || firstLine || p.list != Paragraph::List::None)) {
            QString ind = QLatin1String("<w:ind");
            // A list paragraph with no left indent of its own takes 720 to match the numbering
            // level: leftIndent 0 and firstLineIndent -18 pt give left="720" hanging="360".
            if (left || p.list != Paragraph::List::None)
                ind += QStringLiteral(" w:left=\"%1\"").arg(left ? left : 720);
            if (right) ind += QStringLiteral(" w:right=\"%1\"").arg(right);
            if (firstLine > 0)
                ind += QStringLiteral(" w:firstLine=\"%1\"").arg(firstLine);
            else if (firstLine < 0)
                ind += QStringLiteral(" w:hanging=\"%1\"").arg(-firstLine);
            else if (p.list != Paragraph::List::None)
                ind += QLatin1String(" w:hanging=\"360\"");
            props += ind + QLatin1String("/>");
        }
        // Any alignment other than left, centre or right, such as justified, is written as both.
        if (p.kind == Paragraph::Kind::Body && p.align != Qt::AlignLeft)
            props += QStringLiteral("<w:jc w:val=\"%1\"/>")
                         .arg(p.align == Qt::AlignHCenter ? QLatin1String("center")
                              : p.align == Qt::AlignRight ? QLatin1String("right")
                                                          : QLatin1String("both"));
        QString runs;
        // Scene breaks take the trimmed raw text instead of the runs, so run formatting is not
        // carried over.
        if (p.kind == Paragraph::Kind::SceneBreak) {
            // A blank scene break vanishes in a double-spaced manuscript: "#" marks it there.
            const QString mark =
                p.raw.trimmed().isEmpty() && m_manuscript ? QStringLiteral("#") : p.raw.trimmed();
            if (!mark.isEmpty()) runs = runXml({mark});
        } else {
            // Empty runs are skipped so no empty w:r is written.
            for (const TextRun& r : p.runs)
                if (!r.text.isEmpty()) runs += runXml(r);
        }
        return QLatin1String("<w:p>") +
               (props.isEmpty() ? QString() : QLatin1String("<w:pPr>") + props + QLatin1String("</w:pPr>")) +
               runs + QLatin1String("</w:p>");
    }

    const Manuscript& m_m;
    bool m_manuscript;
    QString m_font;
    QMap<int, int> m_lists; // numId → abstract numbering (0 bullet, 1 decimal)
};

} // namespace

// Writes the content types, the package relationships and the document relationships, then the
// parts themselves, and returns the archive bytes from finish().
QByteArray WriteDocx(const Manuscript& m, const ExportOptions& o, const QDateTime& now) {
    DocxBuilder b(m, o);
    const QString document = b.document(); // first: it collects the lists
    ZipPackage zip(now);
    QString types =
        QLatin1String(kXmlHead) +
        QLatin1String("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                      "<Default Extension=\"rels\" "
                      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                      "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                      "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
                      "<Override PartName=\"/word/numbering.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml\"/>"
                      "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-package.core-properties+xml\"/>");
    // The header's content-type override, its relationship and the part itself are each added only
    // for manuscripts and must stay in step.
    if (b.manuscript())
        types += QLatin1String("<Override PartName=\"/word/header1.xml\" ContentType=\"application/"
                               "vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>");
    types += QLatin1String("</Types>");
    zip.add(QStringLiteral("[Content_Types].xml"), types.toUtf8());
    // rId1 links the package to the main document and rId2 to the core properties.
    zip.add(QStringLiteral("_rels/.rels"),
            QByteArray(kXmlHead) +
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                "officeDocument\" Target=\"word/document.xml\"/>"
                "<Relationship Id=\"rId2\" "
                "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
                "core-properties\" Target=\"docProps/core.xml\"/></Relationships>");
    QByteArray rels =
        QByteArray(kXmlHead) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rIdStyles\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/styles\" Target=\"styles.xml\"/>"
        "<Relationship Id=\"rIdNumbering\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/numbering\" Target=\"numbering.xml\"/>";
    if (b.manuscript())
        rels += "<Relationship Id=\"rIdHeader\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/header\" Target=\"header1.xml\"/>";
    rels += "</Relationships>";
    zip.add(QStringLiteral("word/_rels/document.xml.rels"), rels);
    zip.add(QStringLiteral("word/document.xml"), document.toUtf8());
    zip.add(QStringLiteral("word/styles.xml"), b.styles().toUtf8());
    // Runs after document(), so every list id collected there gets its w:num.
    zip.add(QStringLiteral("word/numbering.xml"), b.numbering().toUtf8());
    if (b.manuscript()) zip.add(QStringLiteral("word/header1.xml"), b.header().toUtf8());
    // The created and modified stamps both take %4, the same export time.
    const QString core =
        QLatin1String(kXmlHead) +
        QStringLiteral(
            "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/"
            "core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
            "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<dc:title>%1</dc:title><dc:creator>%2</dc:creator><dc:language>%3</dc:language>"
            "<dcterms:created xsi:type=\"dcterms:W3CDTF\">%4</dcterms:created>"
            "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">%4</dcterms:modified></cp:coreProperties>")
            .arg(XmlText(m.title), XmlText(m.author), XmlText(m.language), W3cTime(now));
    zip.add(QStringLiteral("docProps/core.xml"), core.toUtf8());
    return zip.finish();
}

} // namespace tamsel
