/*
 * Builds the two sample data files, their matching preferences files and the welcome tip text. The
 * company table and the career-page list feed the two data builders. Each builder turns its rows
 * into a list of lines, and crlfLines joins them into UTF-8 bytes. sampleFiles then pairs each
 * data file with the preferences text that formatPreferences produces for it. The data text is
 * built anew on each call.
 */
#include "data/SampleFiles.h"

#include "data/PreferencesFormat.h"

#include <QStringList>

namespace qv {

namespace {

// Invented companies; every address lies under the reserved .example domain.
struct Company {
    // Display name, written into field 2 of its row unquoted and with its leading space kept.
    const char* name;
    // Whole percentages, printed with a "%" sign appended; a negative value such as -12 reads as
    // "-12%".
    int eps;
    int revenue;
    int totalReturn;
};

// Row order sets the ranks, so the first entry is rank 1 and the last is rank 25.
constexpr Company kCompanies[25] = {
    {"Northwind Tools", 412, 38, 1210},       {"Bluebird & Sons", 96, 21, 480},
    {"Harbor Light Systems", 15320, 67, 905}, {"Quillfeather Press", -12, 8, 64},
    {"Tamarack Mining Co.", 233, 45, 377},    {"Oakhurst Biologics", 1045, 112, 2890},
    {"Silverline Freight", 58, 14, 152},      {"Copperfield Networks", 379, 93, 640},
    {"Meadowbrook Foods", 27, 11, 83},        {"Redstone Robotics", 2210, 154, 10450},
    {"Driftwood Outfitters", -4, 6, 41},      {"Pinecrest Software", 640, 77, 1330},
    {"Lantern Bay Energy", 189, 52, 268},     {"Granite Peak Labs", 87, 29, 199},
    {"Willow & Finch Design", 311, 40, 522},  {"Cobalt River Health", 45, 18, 137},
    {"Sunfield Solar", 1290, 201, 3975},      {"Ironbark Security", 73, 25, 174},
    {"Maple Hollow Media", -27, 3, 12},       {"Starling Aerospace", 505, 88, 815},
    {"Foxglove Pharma", 162, 47, 290},        {"O'Malley Instruments", 38, 16, 95},
    {"Brightwater Logistics", 224, 36, 341},  {"Juniper Analytics", 890, 131, 1764},
    {"Kestrel Motor Works", 66, 19, 118},
};

// One page per company, in the same order as kCompanies; two of the entries have no scheme.
constexpr const char* kCareerPages[25] = {
    "http://www.northwind-tools.example/careers/",
    "http://www.bluebird-sons.example/jobs/openings.html",
    "http://www.harborlight.example/company/careers.htm",
    "http://www.quillfeather.example/about/employment.asp",
    "http://www.tamarack-mining.example/careers/index.cfm",
    "http://www.oakhurst-bio.example/jobs/search?dept=research",
    "www.silverline-freight.example/careers/drivers.shtml",
    "http://www.copperfield.example/careers/engineering.shtm",
    "http://www.meadowbrook-foods.example/employment/",
    "http://www.redstone-robotics.example/jobs/list.html",
    "http://www.driftwood.example/work-with-us.htm",
    "http://www.pinecrest-software.example/careers?location=all",
    "http://www.lanternbay.example/careers/current.asp",
    "http://www.granitepeak-labs.example/jobs/",
    "www.willowfinch.example/studio/jobs.html",
    "http://www.cobaltriver.example/careers/nursing.cfm",
    "http://www.sunfield-solar.example/join/openings.shtml",
    "http://www.ironbark.example/careers/index.htm",
    "http://www.maplehollow.example/jobs?team=editorial",
    "http://www.starling-aero.example/careers/",
    "http://www.foxglove-pharma.example/careers/positions.asp",
    "http://www.omalley-instruments.example/employment.html",
    "http://www.brightwater.example/careers/warehouse.shtm",
    "http://www.juniper-analytics.example/jobs/apply?role=analyst",
    "http://www.kestrel-motors.example/careers/",
};

// Ends every line, the last one too, with CR LF, so the text ends with a line end as the reader
// needs. An empty line yields a bare CR LF and so a record with one empty field.
QByteArray crlfLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

QByteArray sample1Csv()
{
    QStringList lines;
    // The first line starts with a comma, which leaves field 1 empty and puts the address in field
    // 2. The blank lines and the header row each become records of their own.
    lines << QStringLiteral(", http://www.fastgrowth-index.example/lists/top25.html") << QString()
          << QString() << QStringLiteral("Rank, Company, EPS Growth, Revenue Growth, Total Return")
          << QString();
    int rank = 0;
    // The two spaces before the EPS value are kept, because unquoted fields are taken as they
    // stand.
    for (const Company& c : kCompanies)
        lines << QStringLiteral("%1, %2,  %3%, %4%, %5%")
                     .arg(++rank)
                     .arg(QLatin1String(c.name))
                     .arg(c.eps)
                     .arg(c.revenue)
                     .arg(c.totalReturn);
    lines << QString();
    return crlfLines(lines);
}

// Each address is one line and so one record with a single field.
QByteArray sample2Txt()
{
    QStringList lines;
    for (const char* url : kCareerPages)
        lines << QLatin1String(url);
    return crlfLines(lines);
}

} // namespace

// appPath is joined to the file names with no separator added, so it must already end with one.
QList<SampleFile> sampleFiles(const QString& appPath)
{
    PreferencesData first;
    first.dataFilePath = appPath + QStringLiteral("sample1.csv");
    first.searchString = QStringLiteral("employment OR career \"<Field2>\"");
    // Records 1 to 5 are the address line, two blank lines, the header and a blank line, so record
    // 6 is the rank-1 company row.
    first.currentRecord = 6;
    first.columnWidths = {915, 930, 3240, 1110, 1485, 1140};

    PreferencesData second;
    second.dataFilePath = appPath + QStringLiteral("sample2.txt");
    second.searchString = QStringLiteral("<Field1:URL>");
    second.currentRecord = 1;
    second.columnWidths = {915, 5085};

    // The entries are the file names and their contents, with each data file followed by its
    // preferences file.
    return {
        {QStringLiteral("sample1.csv"), sample1Csv()},
        {QStringLiteral("sample1.qv"), formatPreferences(first)},
        {QStringLiteral("sample2.txt"), sample2Txt()},
        {QStringLiteral("sample2.qv"), formatPreferences(second)},
    };
}

QString welcomeTipText(const QString& appName)
{
    // Paragraphs are separated by lone CR characters; the triple CR after the greeting leaves two
    // blank lines.
    const QString cr = QStringLiteral("\r");
    return QStringLiteral("Thank you for downloading ") + appName + QStringLiteral(".") + cr + cr +
           cr +
           QStringLiteral(
               "Two sample data files have been included to help you learn how to use ") +
           appName + QStringLiteral(" as a web research tool.  One possible use of ") + appName +
           QStringLiteral(" is for conducting a job search on the internet.  The following sample "
                          "data files will demonstrate this use.") +
           cr + cr + QStringLiteral("      sample1.csv") + cr + cr +
           QStringLiteral(
               "This sample data file (sample1.csv) contains a list of company names that are "
               "ready to be merged with the keywords 'employment OR career', and submitted to a "
               "search engine.  The purpose of this is to find employment web pages on company "
               "web sites that have a job posted requiring your skills.  This will also find "
               "employee resumes with job descriptions for the company they worked for (a "
               "potential 'hidden' job opportunity).  Typically, instead of the keywords "
               "'employment OR career', you would enter one of your skills, or a job title.") +
           cr + cr + QStringLiteral("      sample2.txt") + cr + cr + appName +
           QStringLiteral(
               " can also be used as a quick way of cycling through URLs (web pages) that you "
               "would like to revisit on a regular basis.  For example, when conducting a job "
               "search, you can create a data file (sample2.txt) that contains a list of the "
               "employment web pages for each company you are interested in.  Use ") +
           appName +
           QStringLiteral(
               " to quickly cycle through these 'bookmarked' web pages every few days to "
               "check for new job openings.") +
           cr + cr;
}

} // namespace qv
