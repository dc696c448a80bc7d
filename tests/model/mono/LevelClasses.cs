// The game's level classes as a .NET program declares them, for the cross-check with our reader and
// writer. Compiled as Assembly-CSharp.exe so that BinaryFormatter names the library as the game does.
using System;

public enum MissionType {
  NONE,
  DESTROY_SUBSTRATE,
  FREE_BEES,
  COLLECT_ITEMS,
  COLLECT_BOOSTERS,
  COLLECT_DRAG_ITEMS,
  COLLECT_NUMBERS
}
public enum CellType {
  EMPTY,
  SIMPLE,
  NOT_DETSROYABLE_BLOCK,
  GENERATOR,
  GLASS,
  DETSROYABLE_BLOCK,
  OPEN_CLOSE,
  SUBSTRATE,
  BLOCKED_BEE,
  DRAG_TARGET,
  CHAIN
}
public enum LevelHardness { EASY, NORMAL, HARD, VERY_HARD }

public interface IMissionInfo {
  MissionType Type { get; set; }
  bool IsMissionComplete();
}

[Serializable]
public struct CellInfo {
  public CellType Type;
  public short Health;
  public bool IsOpen;
  public bool HasDragItem;
}

[Serializable]
public struct ItemInfo {
  public short Number;
  public short Type;
}

[Serializable]
public struct CollectNumbersInfo {
  public int Number;
  public int Count;
  public CollectNumbersInfo(int number, int count) {
    Number = number;
    Count = count;
  }
}

[Serializable]
public class MissionInfoSubstrate : IMissionInfo {
  public MissionType Type;
  public int substrateCount;
  public MissionInfoSubstrate(int count) {
    Type = MissionType.DESTROY_SUBSTRATE;
    SubstrateCount = count;
  }
  public int SubstrateCount {
    get { return substrateCount; }
    set { substrateCount = value < 0 ? 0 : value; }
  }
  MissionType IMissionInfo.Type {
    get { return Type; }
    set { Type = value; }
  }
  public bool IsMissionComplete() { return substrateCount == 0; }
}

[Serializable]
public class MissionInfoFreeBees : IMissionInfo {
  public MissionType Type;
  public int beesCount;
  public MissionInfoFreeBees(int count) {
    Type = MissionType.FREE_BEES;
    BeesCount = count;
  }
  public int BeesCount {
    get { return beesCount; }
    set { beesCount = value < 0 ? 0 : value; }
  }
  MissionType IMissionInfo.Type {
    get { return Type; }
    set { Type = value; }
  }
  public bool IsMissionComplete() { return beesCount == 0; }
}

[Serializable]
public class MissionInfoCollectItems : IMissionInfo {
  public bool IsNeedDropNewItems;
  public bool IsNeedDropItem1;
  public bool IsNeedDropItem2;
  public bool IsNeedDropItem3;
  public int GameBoardItemsLimit;
  public MissionType Type;
  public int item1Count;
  public int item2Count;
  public int item3Count;
  public MissionInfoCollectItems(int a, int b, int c) {
    GameBoardItemsLimit = 3;
    Type = MissionType.COLLECT_ITEMS;
    Item1Count = a;
    Item2Count = b;
    Item3Count = c;
  }
  public int Item1Count {
    get { return item1Count; }
    set { item1Count = value < 0 ? 0 : value; }
  }
  public int Item2Count {
    get { return item2Count; }
    set { item2Count = value < 0 ? 0 : value; }
  }
  public int Item3Count {
    get { return item3Count; }
    set { item3Count = value < 0 ? 0 : value; }
  }
  MissionType IMissionInfo.Type {
    get { return Type; }
    set { Type = value; }
  }
  public bool IsMissionComplete() { return item1Count == 0 && item2Count == 0 && item3Count == 0; }
}

[Serializable]
public class MissionInfoCollectBoosters : IMissionInfo {
  public MissionType Type;
  public int bombsCount;
  public int lineDestroyerCount;
  public MissionInfoCollectBoosters(int bombs, int lines) {
    Type = MissionType.COLLECT_BOOSTERS;
    BombsCount = bombs;
    LineDestroyerCount = lines;
  }
  public int BombsCount {
    get { return bombsCount; }
    set { bombsCount = value < 0 ? 0 : value; }
  }
  public int LineDestroyerCount {
    get { return lineDestroyerCount; }
    set { lineDestroyerCount = value < 0 ? 0 : value; }
  }
  MissionType IMissionInfo.Type {
    get { return Type; }
    set { Type = value; }
  }
  public bool IsMissionComplete() { return bombsCount == 0 && lineDestroyerCount == 0; }
}

[Serializable]
public class MissionInfoDragItems : IMissionInfo {
  public MissionType Type;
  public int itemsCount;
  public MissionInfoDragItems(int count) {
    Type = MissionType.COLLECT_DRAG_ITEMS;
    ItemsCount = count;
  }
  public int ItemsCount {
    get { return itemsCount; }
    set { itemsCount = value < 0 ? 0 : value; }
  }
  MissionType IMissionInfo.Type {
    get { return Type; }
    set { Type = value; }
  }
  public bool IsMissionComplete() { return itemsCount == 0; }
}

[Serializable]
public class MissionInfoCollectNumbers : IMissionInfo {
  public MissionType Type;
  public CollectNumbersInfo collectNumbers1;
  public CollectNumbersInfo collectNumbers2;
  public CollectNumbersInfo collectNumbers3;
  public MissionInfoCollectNumbers(CollectNumbersInfo a, CollectNumbersInfo b, CollectNumbersInfo c) {
    Type = MissionType.COLLECT_NUMBERS;
    CollectNumbers1 = a;
    CollectNumbers2 = b;
    CollectNumbers3 = c;
  }
  static CollectNumbersInfo Clamp(CollectNumbersInfo v) {
    if (v.Count < 0) v.Count = 0;
    return v;
  }
  public CollectNumbersInfo CollectNumbers1 {
    get { return collectNumbers1; }
    set { collectNumbers1 = Clamp(value); }
  }
  public CollectNumbersInfo CollectNumbers2 {
    get { return collectNumbers2; }
    set { collectNumbers2 = Clamp(value); }
  }
  public CollectNumbersInfo CollectNumbers3 {
    get { return collectNumbers3; }
    set { collectNumbers3 = Clamp(value); }
  }
  MissionType IMissionInfo.Type {
    get { return Type; }
    set { Type = value; }
  }
  public bool IsMissionComplete() {
    return collectNumbers1.Count == 0 && collectNumbers2.Count == 0 && collectNumbers3.Count == 0;
  }
}

[Serializable]
public class LevelInfo {
  public int Level;
  public int Star1;
  public int Star2;
  public int Star3;
  public int Moves;
  public MissionType Mission;
  public IMissionInfo MissionInfo;
  public int MaxNumber;
  public int BoardHeight;
  public int BoardWidth;
  public CellInfo[,] CellsMask;
  public ItemInfo[,] ItemsMask;
  public int BackgrondIndex;
  public float LevelHardnessRate;
  public int LevelHardnessRateCount;
  public LevelHardness Hardness;
  public bool BombLineLocked;
  public bool CrossLocked;
  public bool ColorBombLocked;
}

// The same records written with auto-properties in a namespace: BinaryFormatter stores them as
// "Props.LevelInfo" with members named "<Level>k__BackingField", which our reader must accept too.
namespace Props {
  public enum MissionType {
    NONE,
    DESTROY_SUBSTRATE,
    FREE_BEES,
    COLLECT_ITEMS,
    COLLECT_BOOSTERS,
    COLLECT_DRAG_ITEMS,
    COLLECT_NUMBERS
  }
  public enum CellType {
    EMPTY,
    SIMPLE,
    NOT_DETSROYABLE_BLOCK,
    GENERATOR,
    GLASS,
    DETSROYABLE_BLOCK,
    OPEN_CLOSE,
    SUBSTRATE,
    BLOCKED_BEE,
    DRAG_TARGET,
    CHAIN
  }
  public enum LevelHardness { EASY, NORMAL, HARD, VERY_HARD }

  [Serializable]
  public struct CellInfo {
    public CellType Type { get; set; }
    public short Health { get; set; }
    public bool IsOpen { get; set; }
    public bool HasDragItem { get; set; }
  }
  [Serializable]
  public struct ItemInfo {
    public short Number { get; set; }
    public short Type { get; set; }
  }
  [Serializable]
  public struct CollectNumbersInfo {
    public int Number { get; set; }
    public int Count { get; set; }
  }

  [Serializable]
  public class MissionInfoCollectNumbers {
    public MissionType Type { get; set; }
    public CollectNumbersInfo CollectNumbers1 { get; set; }
    public CollectNumbersInfo CollectNumbers2 { get; set; }
    public CollectNumbersInfo CollectNumbers3 { get; set; }
  }

  [Serializable]
  public class LevelInfo {
    public int Level { get; set; }
    public int Star1 { get; set; }
    public int Star2 { get; set; }
    public int Star3 { get; set; }
    public int Moves { get; set; }
    public MissionType Mission { get; set; }
    public object MissionInfo { get; set; }
    public int MaxNumber { get; set; }
    public int BoardHeight { get; set; }
    public int BoardWidth { get; set; }
    public CellInfo[,] CellsMask { get; set; }
    public ItemInfo[,] ItemsMask { get; set; }
    public int BackgrondIndex { get; set; }
    public float LevelHardnessRate { get; set; }
    public int LevelHardnessRateCount { get; set; }
    public LevelHardness Hardness { get; set; }
    public bool BombLineLocked { get; set; }
    public bool CrossLocked { get; set; }
    public bool ColorBombLocked { get; set; }
    // Members our reader does not know are skipped.
    public string DesignerNote { get; set; }
  }
}
