/*
 * Checks the list, array and map classes, above all the rules for positions, growth and misuse.
 * Forward, Backward and Keys walk a container through its POSITION interface and return plain
 * vectors, so the tests can compare contents and order in one step. Lists are often walked both
 * ways, because a wrong backward link would not show in a forward walk. Misuse is expected to
 * throw and to leave the container as it was where its size is checked afterwards.
 */
#include "platform/collections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// GetNext returns the element at pos and moves pos on in the same call; pos becomes null after the
// last element, which ends the loop.
template <typename L>
std::vector<int> Forward(const L& list) {
    std::vector<int> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
    return out;
}

template <typename L>
std::vector<int> Backward(const L& list) {
    std::vector<int> out;
    for (POSITION pos = list.GetTailPosition(); pos;) out.push_back(list.GetPrev(pos));
    return out;
}

// Lists the keys in the order in which the map hands them out, so the tests can check that order
// and not just membership.
std::vector<std::string> Keys(const CMap<CString, LPCSTR, int, int>& map) {
    std::vector<std::string> out;
    CString key;
    int value = 0;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        out.push_back(key.str());
    }
    return out;
}

}  // namespace

TEST(CListTest, InsertionsKeepOrderInBothDirections) {
    CList<int, int> list;
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    POSITION two = list.AddTail(2);
    list.AddTail(4);
    list.AddHead(1);
    list.InsertAfter(two, 3);
    list.InsertBefore(list.GetHeadPosition(), 0);
    list.InsertAfter(list.GetTailPosition(), 5);
    list.InsertBefore(nullptr, -1);  // NULL: at the head
    list.InsertAfter(nullptr, 6);    // NULL: at the tail
    EXPECT_EQ(Forward(list), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Backward(list), (std::vector<int>{6, 5, 4, 3, 2, 1, 0, -1}));
    EXPECT_EQ(list.GetCount(), 8);
    EXPECT_EQ(list.GetHead(), -1);
    EXPECT_EQ(list.GetTail(), 6);
    // The position taken at the second AddTail or earlier still names its element after insertions
    // on both sides of it.
    EXPECT_EQ(list.GetAt(two), 2);
    list.SetAt(two, 20);
    // Index 3 follows -1, 0 and 1, and finds the element through its place instead of its
    // position.
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), 20);
    // With eight elements the last index is 7. An index outside the list gives null and does not
    // throw.
    EXPECT_EQ(list.FindIndex(8), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.RemoveHead(), -1);
    EXPECT_EQ(list.RemoveTail(), 6);
    EXPECT_EQ(Forward(list), (std::vector<int>{0, 1, 20, 3, 4, 5}));
}

TEST(CListTest, RemovalDuringIterationTakesTheNextPositionFirst) {
    struct Case {
        std::vector<int> items;
        std::vector<int> kept;  // after removing the even ones
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6}, {1, 3, 5}}, {{2, 4, 6}, {}}, {{1, 3}, {1, 3}}, {{2}, {}}, {{}, {}},
    };
    for (const auto& c : cases) {
        CList<int, int> list;
        for (int v : c.items) list.AddTail(v);
        POSITION pos = list.GetHeadPosition();
        while (pos) {
            // GetNext has already moved pos past the element when RemoveAt drops it, so the loop
            // never steps from a removed position. For 2, 4, 6 the last GetNext sets pos to null
            // before 6 is removed, and the loop ends on an empty list.
            POSITION cur = pos;
            if (list.GetNext(pos) % 2 == 0) list.RemoveAt(cur);
        }
        EXPECT_EQ(Forward(list), c.kept);
        // The reversed walk shows that removal joined the neighbours in both directions.
        EXPECT_EQ(Backward(list), std::vector<int>(c.kept.rbegin(), c.kept.rend()));
        EXPECT_EQ(list.GetCount(), static_cast<INT_PTR>(c.kept.size()));
        EXPECT_EQ(list.IsEmpty(), c.kept.empty());
    }
}

TEST(CListTest, FindAndMisuse) {
    CList<CString> names;  // the argument type defaults to const CString&
    names.AddTail("a");
    POSITION b = names.AddTail("b");
    names.AddTail("a");
    POSITION first = names.Find("a");
    ASSERT_NE(first, nullptr);
    // The search begins after the given position, so it finds the second a and not the one it was
    // given.
    POSITION second = names.Find("a", first);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(names.Find("a", second), nullptr);
    EXPECT_EQ(names.Find("b"), b);
    EXPECT_EQ(names.Find("zz"), nullptr);

    CList<CString> other;
    other.AddTail("x");
    // A position belongs to the list that issued it; the list must recognise a foreign one and
    // refuse it.
    EXPECT_THROW(names.RemoveAt(other.GetHeadPosition()), std::logic_error);
    EXPECT_THROW(names.GetAt(nullptr), std::logic_error);
    CList<int, int> empty;
    EXPECT_THROW(empty.GetHead(), std::logic_error);
    EXPECT_THROW(empty.RemoveTail(), std::logic_error);

    CStringList copy;
    // Passing a list adds its elements in order. AddHead then puts x in front, which gives x, a,
    // b, a.
    copy.AddTail(&names);
    copy.AddHead(&other);
    std::vector<std::string> got;
    for (POSITION pos = copy.GetHeadPosition(); pos;) got.push_back(copy.GetNext(pos).str());
    EXPECT_EQ(got, (std::vector<std::string>{"x", "a", "b", "a"}));
    copy.RemoveAll();
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.GetHeadPosition(), nullptr);
}

TEST(CArrayTest, GrowsInsertsAndRemoves) {
    CArray<int, int> a;
    EXPECT_EQ(a.GetUpperBound(), -1);
    a.SetSize(3);
    EXPECT_EQ(a[0] + a[1] + a[2], 0);  // new elements are zero
    a[1] = 5;
    // Add returns the index of the new element, which is the old size.
    EXPECT_EQ(a.Add(7), 3);
    // Inserts two copies of 9 at index 0 and shifts the rest up.
    a.InsertAt(0, 9, 2);
    EXPECT_EQ(std::vector<int>(a.GetData(), a.GetData() + a.GetSize()),
              (std::vector<int>{9, 9, 0, 5, 0, 7}));
    // The second argument is a count: indexes 1 to 3, holding 9, 0 and 5, go away.
    a.RemoveAt(1, 3);
    EXPECT_EQ(std::vector<int>(a.GetData(), a.GetData() + a.GetSize()),
              (std::vector<int>{9, 0, 7}));
    // The size was 3, so indexes 3 and 4 are filled with zeros on the way to 5.
    a.SetAtGrow(5, 1);
    EXPECT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a.GetAt(4), 0);
    a.InsertAt(8, 2);  // past the end: grows up to the index first
    EXPECT_EQ(a.GetSize(), 9);
    EXPECT_EQ(a.GetAt(8), 2);
    a.ElementAt(0) = 11;
    a.SetAt(1, 12);
    EXPECT_EQ(a.GetAt(0) + a.GetAt(1), 23);
    a.SetSize(2);
    EXPECT_EQ(a.GetCount(), 2);
    // A negative size empties the array here and is not treated as an error.
    a.SetSize(-1);
    EXPECT_TRUE(a.IsEmpty());
}

TEST(CArrayTest, CopyAppendAndBadIndexes) {
    CStringArray a;
    a.Add("x");
    a.Add(CString("y"));
    CStringArray b;
    b.Add("z");
    // Append returns the index of the first element added, so 1 here and 3 for the next call.
    EXPECT_EQ(b.Append(a), 1);
    EXPECT_EQ(b.Append(b), 3);  // appending itself doubles it
    ASSERT_EQ(b.GetSize(), 6);
    EXPECT_STREQ(b[5], "y");
    CStringArray c;
    c.Copy(a);
    EXPECT_EQ(c.GetSize(), 2);
    // Inserting x, y at index 1 of x, y gives x, x, y, y.
    c.InsertAt(1, &a);
    EXPECT_STREQ(c[1], "x");
    EXPECT_STREQ(c[3], "y");
    // The element being added may live in the array itself.
    c.SetAtGrow(10, c[0]);
    EXPECT_STREQ(c[10], "x");

    EXPECT_THROW(a.GetAt(2), std::out_of_range);
    EXPECT_THROW(a.GetAt(-1), std::out_of_range);
    EXPECT_THROW(a.SetAt(7, "q"), std::out_of_range);
    // Index 1 exists, but two elements from there would reach past the end. The range is refused
    // as a whole, as the unchanged size below shows.
    EXPECT_THROW(a.RemoveAt(1, 2), std::out_of_range);
    EXPECT_THROW(a.InsertAt(-1, "q"), std::out_of_range);
    EXPECT_EQ(a.GetSize(), 2);

    CPtrArray p;
    int x = 0;
    p.Add(&x);
    EXPECT_EQ(p[0], &x);
}

TEST(CMapTest, LookupSetRemoveAndInsertionOrder) {
    CMap<CString, LPCSTR, int, int> map;
    map.SetAt("one", 1);
    map.SetAt("two", 2);
    map["three"] = 3;
    map.SetAt("one", 10);  // replacing keeps the key's place
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"one", "two", "three"}));
    int v = 0;
    EXPECT_TRUE(map.Lookup("one", v));
    EXPECT_EQ(v, 10);
    EXPECT_FALSE(map.Lookup("ONE", v));  // keys are case-sensitive
    // A failed lookup leaves the output variable as it was, here with the 10 from the lookup
    // before.
    EXPECT_EQ(v, 10);
    // Reading through the brackets inserts a missing key, so the count rises to 4; Lookup is the
    // way to ask without changing the map.
    EXPECT_EQ(map["four"], 0);  // inserted default
    EXPECT_EQ(map.GetCount(), 4);
    EXPECT_TRUE(map.RemoveKey("two"));
    EXPECT_FALSE(map.RemoveKey("two"));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"one", "three", "four"}));
    // A key that was removed and set again goes to the end, unlike one that is merely replaced.
    map.SetAt("two", 2);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"one", "three", "four", "two"}));
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(CMapTest, RemovingTheCurrentKeyDuringIterationIsSafe) {
    CMap<int, int, CString, LPCSTR> map;
    for (int i = 0; i < 100; ++i) {
        CString s;
        s.Format("v%d", i);
        map.SetAt(i, s);
    }
    int key = 0;
    CString value;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        // GetNextAssoc has already moved pos to the following entry, so the current key may go. Of
        // 0 to 99, the 34 multiples of 3 remain.
        if (key % 3 != 0) map.RemoveKey(key);
    }
    EXPECT_EQ(map.GetCount(), 34);
    std::vector<int> keys;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
        EXPECT_EQ(value, CString("v") + CString(std::to_string(key)));
    }
    ASSERT_EQ(keys.size(), 34u);
    // The survivors keep their order: keys[0] is 0 and keys[33] is 99.
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], static_cast<int>(i * 3));
}

TEST(CMapTest, StringToStringTakesCTextsAndCopiesThem) {
    CMapStringToString map;
    char buffer[8] = "key";
    map.SetAt(buffer, "value");
    buffer[0] = 'x';  // the map holds its own copy of the key
    CString out;
    EXPECT_TRUE(map.Lookup("key", out));
    EXPECT_STREQ(out, "value");
    // A map that kept the pointer would now see xey as its key.
    EXPECT_FALSE(map.Lookup("xey", out));
    CMapPtrToPtr ptrs;
    int a = 0, b = 0;
    // Pointer keys are compared by address; a and b both hold 0, yet the lookup returns the
    // address of b.
    ptrs.SetAt(&a, &b);
    void* got = nullptr;
    EXPECT_TRUE(ptrs.Lookup(&a, got));
    EXPECT_EQ(got, &b);
}
