/*
 * Builds the instrument tree once, on first use, and serves it as one flat depth-first vector in
 * which parentId links a node to its page. The fixed nodes come from buildTree();
 * addGeneratedShares() can then insert reproducible random shares at the end of the shares page.
 * Both work on the vector held by mutableTree(), and findInstrument() returns pointers into it.
 * Shares therefore have to be added before such pointers are kept, as the insertion can move the
 * nodes.
 */
#include "Instruments.h"

#include "Rng.h"
#include "WireText.h"

#include <cmath>
#include <set>

namespace {

Instrument menu(int id, int parentId, std::string name)
{
    Instrument node;
    node.id = id;
    node.parentId = parentId;
    node.name = std::move(name);
    node.kind = "menu";
    // With all eight flags off, hasPeriod() is false for every period, so a menu has no chart
    // history.
    node.flags = "00000000";
    node.field8 = "0";
    return node;
}

// Filled by position in buildTree(), so the field order matters: {1245000, 500, 420, 10, 2500} is
// a base price of 12,450 Ft in steps of 5 Ft, around 420 trades a day and a volume of 10 to 2500
// per trade.
struct Trading
{
    std::int64_t basePrice;
    std::int64_t tick;
    int tradesPerDay;
    std::int64_t minVolume;
    std::int64_t maxVolume;
};

Instrument tradable(int id, int parentId, int type, std::string code, std::string name, std::string kind,
                    std::string flags, Trading trading)
{
    Instrument node;
    node.id = id;
    node.parentId = parentId;
    node.type = type;
    node.code = std::move(code);
    node.name = std::move(name);
    // Pads the id to nine digits for a code of twelve characters: id 10 gives "HU0000000107". The
    // id must not have more than nine digits, as the padding length is unsigned.
    node.isin = "HU" + std::string(9 - std::to_string(id).size(), '0') + std::to_string(id) + "7";
    node.kind = std::move(kind);
    node.flags = std::move(flags);
    node.field8 = "HUF";
    node.basePrice = trading.basePrice;
    node.tick = trading.tick;
    node.tradesPerDay = trading.tradesPerDay;
    node.minVolume = trading.minVolume;
    node.maxVolume = trading.maxVolume;
    node.listedDay = WireText::dayFromCivil(2010, 1, 4);
    return node;
}

std::vector<Instrument> buildTree()
{
    const std::string all = "11111111";
    std::vector<Instrument> tree;
    tree.push_back(menu(2, 0, "BÉT"));
    tree.push_back(tradable(1, 2, 2, "BUX", "BUX index", "index", all, {2650000, 1, 480, 2000000, 40000000}));
    tree.push_back(
        tradable(98, 2, 2, "BUMIX", "BUMIX index", "index", all, {380000, 1, 240, 200000, 6000000}));
    tree.push_back(menu(3, 2, "Részvények"));
    tree.push_back(
        tradable(10, 3, 1, "DUNABANK", "Dunamenti Bank", "rv", all, {1245000, 500, 420, 10, 2500}));
    // back() is the node just pushed, so these extras must directly follow its push_back().
    tree.back().field9 = "Prémium";
    tree.back().priceEarnings = "9,8";
    tree.push_back(tradable(11, 3, 1, "TOLAJ", "Tiszai Olaj", "rv", all, {262000, 100, 300, 20, 4000}));
    tree.back().field9 = "Prémium";
    tree.back().priceEarnings = "7,4";
    tree.push_back(tradable(12, 3, 1, "MATRAGY", "Mátra Gyógyszer", "rv", all, {528000, 500, 220, 5, 1500}));
    tree.back().priceEarnings = "15,2";
    tree.push_back(
        tradable(14, 3, 1, "HUNTEL", "Hungária Távközlés", "rv", all, {41250, 5, 260, 100, 20000}));
    tree.back().priceEarnings = "11,1";
    tree.push_back(tradable(17, 3, 1, "GYJARMU", "Győri Járműgyár", "rv", all, {182000, 100, 90, 10, 800}));
    tree.back().priceEarnings = "13,6";
    tree.push_back(tradable(18, 3, 1, "PECSCUK", "Pécsi Cukor", "rv", all, {96000, 50, 40, 10, 600}));
    tree.back().suspended = true;
    tree.back().priceEarnings = "0";
    tree.push_back(menu(20, 3, "Kis kapitalizációjú"));
    tree.push_back(tradable(21, 20, 1, "KOBSOR", "Kőbányai Sörgyár", "rv", all, {12345, 5, 60, 100, 5000}));
    tree.back().priceEarnings = "21,3";
    tree.push_back(tradable(23, 20, 1, "ZSOLNAY", "Zsolnay Kerámia", "rv", all, {8450, 1, 45, 50, 3000}));
    tree.back().priceEarnings = "18,0";
    // Only the last flag is set, which leaves periods 7 to 9, and zero trades a day means daily
    // history without intraday trading.
    tree.push_back(tradable(26, 20, 1, "SZPAPIR", "Szegedi Papír", "rv", "00000001", {31500, 10, 0, 0, 0}));
    tree.back().listedDay = WireText::dayFromCivil(2019, 3, 4);
    tree.push_back(menu(30, 0, "Deviza és áru"));
    tree.push_back(
        tradable(31, 30, 3, "EURHUF", "EUR/HUF", "deviza", "01111111", {39512, 1, 360, 10000, 500000}));
    tree.back().field8 = "EUR";
    tree.push_back(menu(32, 30, "Árupiac"));
    tree.push_back(tradable(34, 32, 4, "BUZA", "Búza", "aru", "00000001", {6850000, 100, 0, 0, 0}));
    tree.push_back(menu(40, 32, "Takarmány"));
    tree.push_back(
        tradable(47, 40, 4, "KUKORICA", "Takarmánykukorica", "aru", "00000001", {5420000, 100, 0, 0, 0}));
    return tree;
}

std::vector<Instrument> &mutableTree()
{
    static std::vector<Instrument> tree = buildTree();
    return tree;
}

constexpr int SharesPage = 3;
// Lies above the ids used in buildTree(). It also seeds addGeneratedShares(), so another value
// changes the generated shares as well as their ids.
constexpr int FirstGeneratedId = 1000;

// Codes of four to eight letters, some accented, as the exchange's tickers look; never one already taken.
std::string generatedCode(Rng &rng, std::set<std::string> &taken)
{
    // Strings rather than chars, because an accented letter takes more than one byte in UTF-8; the
    // length drawn below counts letters, not bytes.
    static const std::vector<std::string> letters = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                     "J", "K", "L", "M", "N", "O", "P", "R", "S",
                                                     "T", "U", "V", "Z", "Á", "É", "Ö", "Ő", "Ü"};
    std::string code;
    do {
        code.clear();
        const std::int64_t length = rng.between(4, 8);
        for (std::int64_t i = 0; i < length; ++i)
            code += letters[static_cast<std::size_t>(
                rng.between(0, static_cast<std::int64_t>(letters.size()) - 1))];
    } while (!taken.insert(code).second);
    return code;
}

// The price step by the price's size, both in hundredths: at most a thousandth of a price of 10 Ft or more
// (5 at 50 Ft), a two-thousandth or less from 200 Ft up.
std::int64_t tickFor(std::int64_t price)
{
    // A price on a bound takes the larger step: 4999 gets 1, 5000 gets 5.
    if (price < 5000)
        return 1;
    if (price < 20000)
        return 5;
    if (price < 100000)
        return 10;
    if (price < 500000)
        return 50;
    return price < 2000000 ? 100 : 500;
}

// The n-th generated share (from 0): base price log-uniform from 20 to 40,000 Ft, trades a day falling with
// n so the first few are liquid, every 29th suspended.
Instrument generatedShare(int n, Rng &rng, std::set<std::string> &taken)
{
    const std::string code = generatedCode(rng, taken);
    // A draw of 0 gives 2000 (20 Ft), 0.5 about 89,443 (894 Ft), and draws near 1 approach
    // 4,000,000. The result need not be a multiple of the tick; Market rounds it when it starts
    // the closes.
    const auto price =
        static_cast<std::int64_t>(std::llround(2000.0 * std::exp(rng.uniform() * std::log(2000.0))));
    const std::int64_t minVolume = price < 100000 ? 100 : 10;
    // The first share gets 8000 trades, the fourth 4000, the hundredth 800.
    const int trades = static_cast<int>(std::lround(8000.0 / std::sqrt(n + 1.0)));
    Instrument share = tradable(FirstGeneratedId + n, SharesPage, 1, code, code + " Nyrt.", "rv", "11111111",
                                {price, tickFor(price), trades, minVolume, minVolume * 200});
    share.suspended = (n + 1) % 29 == 0;
    share.priceEarnings = WireText::hundredths(rng.between(300, 4500));
    return share;
}

// Where the shares page's subtree ends: new children go there, so the tree stays depth first.
std::size_t endOfPage(const std::vector<Instrument> &tree, int pageId)
{
    std::set<int> inPage = {pageId};
    std::size_t at = 0;
    while (at < tree.size() && tree[at].id != pageId)
        ++at;
    // Depth-first order puts a parent before its children, so one pass takes in nested pages too:
    // page 3 covers page 20 and its shares, and the walk stops at node 30, whose parent is 0.
    for (++at; at < tree.size() && inPage.count(tree[at].parentId) > 0; ++at)
        inPage.insert(tree[at].id);
    return at;
}

} // namespace

bool Instrument::hasPeriod(int period) const
{
    // Periods 7, 8 and 9 share the eighth flag. A negative period turns into a huge index here,
    // but the range check below comes before flags is read.
    const std::size_t at = static_cast<std::size_t>(period < 8 ? period : 7);
    return period >= 0 && period <= 9 && at < flags.size() && flags[at] != '0';
}

std::string Instrument::tickerLine() const
{
    std::string line = std::to_string(id) + ';' + std::to_string(parentId) + ';' + std::to_string(type) +
                       ';' + code + ';' + name + ';' + isin + ';' + kind + ';' + flags + ';' + field8;
    if (!field9.empty())
        line += ';' + field9;
    return line;
}

const std::vector<Instrument> &instrumentTree()
{
    return mutableTree();
}

void addGeneratedShares(int count)
{
    std::vector<Instrument> &tree = mutableTree();
    std::set<std::string> taken;
    for (const Instrument &node : tree)
        taken.insert(node.code);
    // The fixed seed and the order of draws make the n-th share the same whatever the count is.
    Rng rng(FirstGeneratedId);
    std::vector<Instrument> shares;
    for (int n = 0; n < count; ++n)
        shares.push_back(generatedShare(n, rng, taken));
    tree.insert(tree.begin() + static_cast<std::ptrdiff_t>(endOfPage(tree, SharesPage)), shares.begin(),
                shares.end());
}

const Instrument *findInstrument(int id)
{
    // Menus are found as well; an unknown id gives null.
    for (const Instrument &node : instrumentTree()) {
        if (node.id == id)
            return &node;
    }
    return nullptr;
}
