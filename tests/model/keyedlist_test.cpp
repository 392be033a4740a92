/*
 * Tests an ordered list whose entries can be reached by one-based position or by an optional,
 * case-insensitive key. Longer lists answer key lookups through a hash index and short ones by
 * direct search, so many tests run at two sizes and expect the same results. Inserting, removing,
 * reordering, copying and moving all shift positions, and each test follows such changes with
 * lookups that a stale index would get wrong. The list holds plain pointers, so the items are kept
 * alive separately.
 */
#include "model/keyedlist.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

using model::KeyedList;

namespace {

struct Item {
    int value;
};
using List = KeyedList<Item>;

// Lists hold items owned elsewhere: these live until the tests end.
Item *item(int value)
{
    // Holding each item by pointer keeps its address stable while this vector grows; lists in
    // several tests still point at earlier items.
    static std::vector<std::unique_ptr<Item>> owned;
    owned.push_back(std::make_unique<Item>(Item{value}));
    return owned.back().get();
}

// A list past the hash-index threshold, or one searched directly.
List filled(int count)
{
    // Item i has value i, key "key" plus i, and position i, which lets the tests work out
    // positions after a change by simple arithmetic.
    List list;
    for (int i = 1; i <= count; ++i)
        list.add(item(i), QStringLiteral("key%1").arg(i));
    return list;
}

std::vector<int> values(const List &list)
{
    std::vector<int> result;
    for (const auto &entry : list)
        result.push_back(entry->value);
    return result;
}

} // namespace

TEST(KeyedList, PositionsCountFromOne)
{
    const List list = filled(3);
    // Position 0 and the one past the end give null or an empty key. Since 0 is no valid position,
    // positionOf can use it to mean that a key is absent.
    EXPECT_EQ(list.at(0), nullptr);
    EXPECT_EQ(list.at(1)->value, 1);
    EXPECT_EQ(list.at(3)->value, 3);
    EXPECT_EQ(list.at(4), nullptr);
    EXPECT_EQ(list.keyAt(2), u"key2");
    EXPECT_TRUE(list.keyAt(0).isEmpty());
    EXPECT_TRUE(list.keyAt(4).isEmpty());
    EXPECT_EQ(list.positionOf(QStringLiteral("KEY3")), 3);
    EXPECT_EQ(list.positionOf(QStringLiteral("nope")), 0);
}

TEST(KeyedList, FirstAddUnderAKeyWinsWhateverTheLetterCase)
{
    for (const int size : {3, 50}) {
        SCOPED_TRACE(size);
        List list = filled(size);
        EXPECT_FALSE(list.add(item(-1), QStringLiteral("KEY2")));
        // Inserting obeys the same rule as adding: the key is taken, so nothing is placed and the
        // item at position 1 stays.
        EXPECT_FALSE(list.insertAt1(1, item(-2), QStringLiteral("Key1")));
        EXPECT_EQ(list.count(), size);
        EXPECT_EQ(list.find(QStringLiteral("kEy2"))->value, 2);
        EXPECT_EQ(list.at(1)->value, 1);
        // Items without keys may repeat and are never found by key.
        EXPECT_TRUE(list.add(item(7)));
        EXPECT_TRUE(list.add(item(7)));
        EXPECT_EQ(list.count(), size + 2);
        // A null key must match nothing, even with two keyless entries present; otherwise the
        // remove below would take one of them out.
        EXPECT_EQ(list.find(QString()), nullptr);
        EXPECT_FALSE(list.remove(QString()));
    }
}

TEST(KeyedList, CaseInsensitiveMatchingIsTheSameAboveAndBelowTheHashThreshold)
{
    struct Case {
        const char16_t *stored;
        const char16_t *looked;
        bool found;
    };
    // Letters are folded one for one, so pairs such as the long s and S match, but the sharp s
    // does not match two letters. The same answers are needed from the hash and from the direct
    // comparison, or a key would be found or missed depending on the length of the list.
    const Case cases[] = {
        {u"EAID_3F2A", u"eaid_3f2a", true},
        {u"\u00c4rger", u"\u00e4RGER", true},
        {u"\u03a3\u03b9", u"\u03c2\u0399", true},         // final and capital sigma
        {u"\U00010400x", u"\U00010428X", true},            // outside the BMP
        {u"\u017fun", u"SUN", true},                        // long s folds to s
        {u"Stra\u00dfe", u"STRASSE", false},                // no multi-letter folding
        {u"\u0130d", u"id", false},                        // dotted capital I stays apart
        {u"a b", u"a  b", false},
        {u"Ab-\u212a7", u"aB-k7", true},                   // Kelvin sign folds to k, after ASCII
        {u"m1-100", u"M1-101", false},                      // same length, differing late
    };
    // With no filler the list holds one entry and is searched directly; with 40 it is past the
    // hash threshold.
    for (const int filler : {0, 40}) {
        for (const Case &c : cases) {
            const QString stored = QString::fromUtf16(c.stored);
            const QString looked = QString::fromUtf16(c.looked);
            SCOPED_TRACE(QStringLiteral("%1 items, %2 / %3").arg(filler).arg(stored, looked).toStdString());
            List list = filled(filler);
            list.add(item(99), stored);
            EXPECT_EQ(list.contains(looked), c.found);
            // Adding succeeds exactly when the lookup failed, and the first item must still be
            // found under its own key afterwards.
            EXPECT_EQ(list.add(item(100), looked), !c.found);
            EXPECT_EQ(list.find(stored)->value, 99);
        }
    }
}

TEST(KeyedList, LookupsStayRightAfterInsertsAndRemovalsInALongList)
{
    List list = filled(100);
    ASSERT_EQ(list.find(QStringLiteral("KEY50"))->value, 50); // builds the index
    // These edits come after the index exists, so it has to follow every shift. Two removals ahead
    // of key11 and one insertion at 5 move it from 11 to 10, and key100 from 100 to 99.
    EXPECT_TRUE(list.remove(QStringLiteral("key10")));
    EXPECT_TRUE(list.removeAt(1));
    EXPECT_TRUE(list.insertAt1(5, item(-5), QStringLiteral("Inserted")));
    EXPECT_TRUE(list.add(item(-6), QStringLiteral("last")));
    EXPECT_TRUE(list.remove(QStringLiteral("LAST")));
    EXPECT_EQ(list.count(), 99);
    EXPECT_EQ(list.positionOf(QStringLiteral("inserted")), 5);
    EXPECT_EQ(list.positionOf(QStringLiteral("key2")), 1);
    EXPECT_EQ(list.positionOf(QStringLiteral("key11")), 10);
    EXPECT_EQ(list.positionOf(QStringLiteral("key100")), 99);
    EXPECT_FALSE(list.contains(QStringLiteral("key1")));
    EXPECT_FALSE(list.contains(QStringLiteral("key10")));
    EXPECT_FALSE(list.contains(QStringLiteral("last")));
    EXPECT_FALSE(list.remove(QStringLiteral("key10")));
    // Only 99 entries are left, so position 100 is out of range and the call reports false.
    EXPECT_FALSE(list.removeAt(100));

    List copy = list;
    // Removing from the copy moves key51 down by one there and must not disturb the original's
    // entries or index.
    copy.remove(QStringLiteral("key50"));
    EXPECT_TRUE(list.contains(QStringLiteral("key50")));
    EXPECT_EQ(copy.positionOf(QStringLiteral("key51")), list.positionOf(QStringLiteral("key51")) - 1);
}

TEST(KeyedList, ReorderMovesItemsWithTheirKeysAndRefusesWhatIsNoPermutation)
{
    for (const int count : {5, 40}) { // searched directly, and through the key index
        List list = filled(count);
        ASSERT_TRUE(list.contains(QStringLiteral("key1"))); // an index, if any, is built
        std::vector<quint32> order;
        for (int i = count - 1; i >= 0; --i)
            order.push_back(quint32(i));
        // A plain reversal is its own inverse and would hide a mix-up of directions. With five
        // items the order becomes 3, 4, 2, 1, 0: each element names the zero-based old place of
        // the item that moves there, so value 4 comes first and 5 second.
        std::swap(order[0], order[1]);
        ASSERT_TRUE(list.reorder(order));
        EXPECT_EQ(list.at(1)->value, count - 1) << count;
        EXPECT_EQ(list.at(2)->value, count) << count;
        EXPECT_EQ(list.at(count)->value, 1) << count;
        for (int i = 1; i <= count; ++i) {
            const QString key = QStringLiteral("KEY%1").arg(i);
            ASSERT_EQ(list.find(key)->value, i) << key.toStdString();
            // The key is read back through the position, which shows that key and item moved
            // together.
            EXPECT_EQ(list.keyAt(list.positionOf(key)).compare(key, Qt::CaseInsensitive), 0);
        }
        // Lookups and later changes still agree with the new positions.
        EXPECT_TRUE(list.add(item(-1), QStringLiteral("extra")));
        EXPECT_EQ(list.positionOf(QStringLiteral("extra")), count + 1);
        EXPECT_TRUE(list.remove(QStringLiteral("key1")));
        EXPECT_FALSE(list.contains(QStringLiteral("key1")));

        const std::vector<int> before = values(list);
        // Three ways to be no permutation: one index repeated, one entry too few, and indexes from
        // 1 to the count, the last of which is out of range. Each must be refused before anything
        // moves, as the final comparison of values shows.
        std::vector<quint32> repeated(size_t(list.count()), 0);
        EXPECT_FALSE(list.reorder(repeated));
        std::vector<quint32> short_(size_t(list.count() - 1));
        std::iota(short_.begin(), short_.end(), 0u);
        EXPECT_FALSE(list.reorder(short_));
        std::vector<quint32> outOfRange(size_t(list.count()));
        std::iota(outOfRange.begin(), outOfRange.end(), 1u);
        EXPECT_FALSE(list.reorder(outOfRange));
        EXPECT_EQ(values(list), before);
    }
}

TEST(KeyedList, InsertAtClampsThePosition)
{
    List list = filled(2);
    // Position 0 is treated as the front and 99 as the end, so neither call fails.
    list.insertAt1(0, item(10), QStringLiteral("front"));
    list.insertAt1(99, item(20), QStringLiteral("back"));
    EXPECT_EQ(values(list), (std::vector<int>{10, 1, 2, 20}));
}

TEST(KeyedList, AReservedListFindsWhatIsAddedAndRemoved)
{
    List list;
    list.reserve(1000);
    for (int i = 1; i <= 1000; ++i)
        ASSERT_TRUE(list.add(item(i), QStringLiteral("Id-%1").arg(i)));
    EXPECT_FALSE(list.add(item(0), QStringLiteral("ID-1000")));
    // The key must be released along with the entry, or adding "ID-1000" again below would be
    // refused.
    EXPECT_TRUE(list.remove(QStringLiteral("id-1000"))); // the last one
    EXPECT_FALSE(list.contains(QStringLiteral("Id-1000")));
    EXPECT_TRUE(list.add(item(1001), QStringLiteral("ID-1000")));
    EXPECT_EQ(list.find(QStringLiteral("id-1000"))->value, 1001);
    for (int i = 1; i < 1000; ++i)
        ASSERT_EQ(list.positionOf(QStringLiteral("id-%1").arg(i)), i);
    List small;
    // The reservation is larger than what is added. Inserting in front moves "a" to position 2,
    // and the index has to agree with that as the list fills up.
    small.reserve(50);
    small.add(item(1), QStringLiteral("a"));
    small.insertAt1(1, item(2), QStringLiteral("b"));
    for (int i = 3; i <= 20; ++i)
        small.add(item(i), QStringLiteral("k%1").arg(i));
    EXPECT_EQ(small.positionOf(QStringLiteral("A")), 2);
    EXPECT_EQ(small.positionOf(QStringLiteral("K20")), 20);
}

// Copies are independent lists; moving, clearing and shrinking back below the size at
// which a list starts hashing its keys keep every lookup right.
TEST(KeyedList, CopiesMovesAndShrinkingKeepLookupsRight)
{
    List list = filled(20);
    Item *watched = item(99);
    list.insertAt1(3, watched, QStringLiteral("watched"));
    List moved = std::move(list);
    // Clearing brings the moved-from list back to a known state, after which it takes new entries
    // as usual.
    list.clear();
    EXPECT_FALSE(list.contains(QStringLiteral("key1")));
    EXPECT_TRUE(list.add(item(1), QStringLiteral("again")));
    List assigned = filled(3);
    assigned = moved;
    EXPECT_EQ(assigned.positionOf(QStringLiteral("WATCHED")), 3);
    // Removing key1 moves watched from 3 to 2. For key20 the earlier insertion and this removal
    // cancel out, leaving it at 20.
    moved.removeAt(1);
    EXPECT_EQ(moved.positionOf(QStringLiteral("watched")), 2);
    EXPECT_EQ(moved.positionOf(QStringLiteral("key20")), 20);
    EXPECT_EQ(int(moved.entries().size()), moved.count());
    // The entries are a zero-based sequence, so index 1 is position 2.
    EXPECT_EQ(moved.entries()[1].key, u"watched");
    EXPECT_EQ(assigned.find(QStringLiteral("key1"))->value, 1);
    EXPECT_EQ(assigned.count(), 21);

    // Down to a few entries and up again, unkeyed entries in between.
    while (moved.count() > 2)
        moved.removeAt(moved.count());
    // Only key2 and watched remain at this point, and the lookup must still work after the list
    // has shrunk.
    EXPECT_EQ(moved.find(QStringLiteral("WATCHED")), watched);
    EXPECT_FALSE(moved.contains(QStringLiteral("key20")));
    for (int i = 0; i < 12; ++i)
        moved.add(item(-i));
    EXPECT_TRUE(moved.add(item(50), QStringLiteral("Late")));
    EXPECT_FALSE(moved.add(item(51), QStringLiteral("lATE")));
    EXPECT_TRUE(moved.remove(QStringLiteral("watched")));
    EXPECT_FALSE(moved.contains(QStringLiteral("watched")));
    // The list now holds key2, twelve keyless entries and Late, so the last position is 14.
    // Keyless entries take up positions without being found by key.
    EXPECT_EQ(moved.positionOf(QStringLiteral("late")), moved.count());
    EXPECT_TRUE(assigned.contains(QStringLiteral("watched")));

    assigned.clear();
    EXPECT_TRUE(assigned.isEmpty());
    // This key was in the list before the clear, so accepting it shows that no old key lingers.
    EXPECT_TRUE(assigned.add(item(5), QStringLiteral("key1")));
    List empty;
    empty.reserve(0);
    EXPECT_EQ(empty.begin(), empty.end());
    EXPECT_TRUE(empty.entries().empty());
}

TEST(KeyedList, TakenEntriesGoBackWhereTheyWere)
{
    // Below and above the hash threshold, taking from the start, the middle and the end.
    for (const int count : {5, 20}) {
        List list = filled(count);
        std::vector<Item *> before;
        for (Item *each : list)
            before.push_back(each);
        // From five items this takes values 1 and 3; from twenty it takes eight, including both
        // ends. The value 20 is named separately because it is not a multiple of 3.
        const auto taken = list.takeIf([](const Item *i) { return i->value == 1 || i->value % 3 == 0 || i->value == 20; });
        ASSERT_FALSE(taken.empty());
        EXPECT_EQ(taken.front().position, 1);
        EXPECT_EQ(list.count() + int(taken.size()), count);
        EXPECT_EQ(list.find(QStringLiteral("KEY3")), nullptr);
        EXPECT_EQ(list.find(QStringLiteral("KEY2"))->value, 2);

        // Taken entries carry both position and key, so putting them back restores the order as
        // well as the lookups.
        list.putBack(taken);
        ASSERT_EQ(list.count(), count);
        for (int position = 1; position <= count; ++position) {
            // Pointers are compared, not values, so the very same items have to return.
            EXPECT_EQ(list.at(position), before[size_t(position - 1)]) << count << " " << position;
            EXPECT_EQ(list.find(QStringLiteral("Key%1").arg(position)), before[size_t(position - 1)]);
        }
        EXPECT_TRUE(list.takeIf([](const Item *) { return false; }).empty());
    }
}
