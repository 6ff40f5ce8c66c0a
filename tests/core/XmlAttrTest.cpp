/*
 * Checks the typed attribute helpers by writing values and reading the text back, and by running
 * tables of texts through the readers. The fixture builds a "Form" root with one attribute "v", or
 * with none. The integer and float tables use defaults, 99 and -1, that no readable row yields, so
 * a fallback can be told from a parsed value.
 */
#include "core/XmlAttr.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

class XmlAttrTest : public ::testing::Test
{
protected:
    // The loops call this for row after row on the same m_doc, so documentElement() has to return
    // the root just created; a leftover root would feed the previous row's text to the check.
    XmlNode node(const QString &attrValue)
    {
        m_doc.createDocumentElement("Form").setAttribute("v", attrValue);
        return m_doc.documentElement();
    }
    XmlNode bare() { return m_doc.createDocumentElement("Form"); }

    XmlDocument m_doc;
};

TEST_F(XmlAttrTest, IntegersDecimalAndHex)
{
    // A text must be readable as a whole: "12a" does not give 12, "0x" lacks digits, and
    // 99999999999 does not fit a 32-bit int. "$1F" is hex too: 1 * 16 + 15 = 31.
    const std::pair<const char *, int> cases[] = {
        {"12", 12}, {"-3", -3}, {"0x1F", 31}, {"0X1f", 31}, {"$1F", 31}, {"0x1FFFFFFF", 0x1FFFFFFF},
        {"x", 99},  {"", 99},   {"0x", 99},   {"1,5", 99},  {"12a", 99}, {"99999999999", 99},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(GetAttrInt(node(QString::fromUtf8(text)), "v", 99), expected) << text;
    EXPECT_EQ(GetAttrInt(bare(), "v", 99), 99);
    EXPECT_EQ(GetAttrInt(XmlNode(), "v", 99), 99);

    XmlNode n = bare();
    // Spelled as a subtraction because 2147483648 is not an int literal, so negating it would not
    // give an int.
    SetAttrInt(n, "v", -2147483647 - 1);
    EXPECT_EQ(n.attribute("v"), QStringLiteral("-2147483648"));
    EXPECT_EQ(GetAttrInt(n, "v", 0), std::numeric_limits<int>::min());
}

TEST_F(XmlAttrTest, FloatsUseTheDecimalComma)
{
    XmlNode n = bare();
    SetAttrFloat(n, "v", 1.5);
    EXPECT_EQ(n.attribute("v"), QStringLiteral("1,5"));
    // Compared without tolerance, so the written text must carry all fifteen significant digits.
    SetAttrFloat(n, "v", 40546.4201388889);
    EXPECT_EQ(GetAttrFloat(n, "v", 0), 40546.4201388889);
    const std::pair<const char *, double> cases[] = {
        {"1,5", 1.5}, {"1.5", -1}, {"", -1}, {"abc", -1}, {"-2", -2}};
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(GetAttrFloat(node(QString::fromUtf8(text)), "v", -1), expected) << text;
    EXPECT_EQ(GetAttrFloat(bare(), "v", -1), -1);
}

TEST_F(XmlAttrTest, BooleansWriteMinusOneAndReadNumbersAndWords)
{
    XmlNode n = bare();
    SetAttrBool(n, "t", true);
    SetAttrBool(n, "f", false);
    EXPECT_EQ(n.attribute("t"), QStringLiteral("-1"));
    EXPECT_EQ(n.attribute("f"), QStringLiteral("0"));
    // "igen" and "" are true here only through the default; the later check with default false
    // shows that for "igen". "2" shows that reading true is not tied to -1.
    const std::pair<const char *, bool> trueDefault[] = {
        {"-1", true},     {"0", false},     {"2", true},    {"true", true},
        {"FALSE", false}, {"False", false}, {"igen", true}, {"", true},
    };
    for (const auto &[text, expected] : trueDefault)
        EXPECT_EQ(GetAttrBool(node(QString::fromUtf8(text)), "v", true), expected) << text;
    EXPECT_FALSE(GetAttrBool(node(QStringLiteral("igen")), "v", false))
        << "an unknown word gives the default";
    EXPECT_TRUE(GetAttrBool(bare(), "v", true));
}

TEST_F(XmlAttrTest, StringsKeepAPresentEmptyValue)
{
    XmlNode n = bare();
    SetAttrStr(n, "Name", "Árfolyam");
    SetAttrStr(n, "Empty", "");
    EXPECT_EQ(GetAttrStr(n, "Name", "d"), QStringLiteral("Árfolyam"));
    // Qt treats a null and an empty QString as equal, so this proves only that the default "d" was
    // not used.
    EXPECT_EQ(GetAttrStr(n, "Empty", "d"), QString());
    EXPECT_EQ(GetAttrStr(n, "Missing", "d"), QStringLiteral("d"));
    EXPECT_EQ(GetAttrStr(XmlNode(), "Name", "d"), QStringLiteral("d"));
    // Writing to a null node must simply return; there is nothing to read back.
    SetAttrStr(XmlNode(), "Name", "ignored");
}

} // namespace
