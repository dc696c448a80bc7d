// The .NET side of the level-file cross-check.
//   write DIR : writes cs_<case>.txt (BinaryFormatter) and cs_<case>.json (the values, in the shape of
//               `velvoria-levels dump`) for every case below.
//   read DIR  : reads every ours_<case>.txt our writer made into the classes, writes what it read as
//               ours_<case>.read.json and serialises it again as ours_<case>.again.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class CrossCheck {
  static int Main(string[] args) {
    if (args.Length != 2 || (args[0] != "write" && args[0] != "read")) {
      Console.Error.WriteLine("usage: CrossCheck write|read DIR");
      return 2;
    }
    if (args[0] == "write")
      Write(args[1]);
    else
      Read(args[1]);
    return 0;
  }

  // ---- Cases ------------------------------------------------------------------------------------

  static LevelInfo Board(int level, int height, int width) {
    var info = new LevelInfo();
    info.Level = level;
    info.Star1 = 1000;
    info.Star2 = 2000;
    info.Star3 = 3000;
    info.Moves = 25;
    info.MaxNumber = 32;
    info.BoardHeight = height;
    info.BoardWidth = width;
    info.CellsMask = new CellInfo[height, width];
    info.ItemsMask = new ItemInfo[height, width];
    for (int row = 0; row < height; row++) {
      for (int column = 0; column < width; column++) {
        info.CellsMask[row, column].Type = row == height - 1 ? CellType.GENERATOR : CellType.SIMPLE;
        info.ItemsMask[row, column].Number = (short)(1 << ((row + column) % 6));
        info.ItemsMask[row, column].Type = (short)(row == height - 1 ? -1 : 0);
      }
    }
    return info;
  }

  static Dictionary<string, LevelInfo> Cases() {
    var cases = new Dictionary<string, LevelInfo>();

    var none = Board(1, 4, 5);
    none.CellsMask[0, 0].Type = CellType.EMPTY;
    none.CellsMask[1, 2].Type = CellType.NOT_DETSROYABLE_BLOCK;
    none.ItemsMask[0, 1].Number = 0;
    none.ItemsMask[0, 3].Type = (short)7;
    none.BombLineLocked = true;
    none.CrossLocked = true;
    none.ColorBombLocked = true;
    cases["none"] = none;

    var substrate = Board(12, 5, 6);
    substrate.Mission = MissionType.DESTROY_SUBSTRATE;
    substrate.MissionInfo = new MissionInfoSubstrate(12);
    substrate.CellsMask[0, 1].Type = CellType.SUBSTRATE;
    substrate.CellsMask[0, 1].Health = 2;
    substrate.CellsMask[2, 3].Type = CellType.GLASS;
    substrate.Hardness = LevelHardness.NORMAL;
    substrate.LevelHardnessRate = 3.75f;
    substrate.LevelHardnessRateCount = 41;
    substrate.BackgrondIndex = 2;
    cases["substrate"] = substrate;

    var bees = Board(23, 4, 4);
    bees.Mission = MissionType.FREE_BEES;
    bees.MissionInfo = new MissionInfoFreeBees(3);
    bees.CellsMask[1, 1].Type = CellType.BLOCKED_BEE;
    bees.CellsMask[1, 1].Health = 3;
    bees.CellsMask[0, 2].Type = CellType.OPEN_CLOSE;
    bees.CellsMask[0, 2].IsOpen = true;
    bees.CellsMask[0, 3].Type = CellType.CHAIN;
    bees.CellsMask[0, 3].Health = 2;
    bees.Hardness = LevelHardness.HARD;
    bees.LevelHardnessRate = 0.1f;
    cases["bees"] = bees;

    var items = Board(34, 4, 4);
    items.Mission = MissionType.COLLECT_ITEMS;
    var collect = new MissionInfoCollectItems(1, 2, 3);
    collect.IsNeedDropNewItems = true;
    collect.IsNeedDropItem2 = true;
    collect.GameBoardItemsLimit = 5;
    items.MissionInfo = collect;
    items.ItemsMask[0, 0].Type = (short)11;
    items.ItemsMask[0, 0].Number = 0;
    cases["items"] = items;

    var boosters = Board(45, 3, 7);
    boosters.Mission = MissionType.COLLECT_BOOSTERS;
    boosters.MissionInfo = new MissionInfoCollectBoosters(4, 7);
    boosters.CellsMask[0, 6].Type = CellType.DETSROYABLE_BLOCK;
    boosters.CellsMask[0, 6].Health = 3;
    boosters.Hardness = LevelHardness.VERY_HARD;
    cases["boosters"] = boosters;

    var drag = Board(56, 5, 5);
    drag.Mission = MissionType.COLLECT_DRAG_ITEMS;
    drag.MissionInfo = new MissionInfoDragItems(2);
    drag.CellsMask[0, 2].Type = CellType.DRAG_TARGET;
    drag.CellsMask[3, 1].HasDragItem = true;
    drag.CellsMask[3, 3].HasDragItem = true;
    cases["drag"] = drag;

    var numbers = Board(67, 4, 6);
    numbers.Mission = MissionType.COLLECT_NUMBERS;
    numbers.MissionInfo = new MissionInfoCollectNumbers(
        new CollectNumbersInfo(8, 10), new CollectNumbersInfo(16, 3), new CollectNumbersInfo(0, 0));
    numbers.MaxNumber = 64;
    cases["numbers"] = numbers;

    var extremes = Board(int.MaxValue, 2, 3);
    extremes.Star1 = int.MinValue;
    extremes.Star2 = -1;
    extremes.Star3 = int.MaxValue;
    extremes.Moves = 0;
    extremes.MaxNumber = 128;
    extremes.BackgrondIndex = int.MinValue;
    extremes.LevelHardnessRate = float.MaxValue;
    extremes.LevelHardnessRateCount = int.MaxValue;
    extremes.CellsMask[0, 0].Health = short.MinValue;
    extremes.CellsMask[0, 1].Health = short.MaxValue;
    extremes.ItemsMask[0, 0].Number = short.MinValue;
    extremes.ItemsMask[0, 1].Number = short.MaxValue;
    extremes.ItemsMask[0, 2].Type = short.MinValue;
    cases["extremes"] = extremes;

    var tiny = Board(2, 1, 1);
    tiny.LevelHardnessRate = 1e-45f;
    cases["tiny"] = tiny;

    // Counts written straight into the fields, past the setters: our reader stores 0 for them.
    var raw = Board(78, 2, 2);
    raw.Mission = MissionType.COLLECT_BOOSTERS;
    var negative = new MissionInfoCollectBoosters(0, 0);
    negative.bombsCount = -5;
    negative.lineDestroyerCount = 9;
    raw.MissionInfo = negative;
    cases["raw_negative"] = raw;
    return cases;
  }

  // The same level as the "numbers" case, through the auto-property classes.
  static Props.LevelInfo PropsCase() {
    var numbers = Cases()["numbers"];
    var info = new Props.LevelInfo();
    info.Level = numbers.Level;
    info.Star1 = numbers.Star1;
    info.Star2 = numbers.Star2;
    info.Star3 = numbers.Star3;
    info.Moves = numbers.Moves;
    info.Mission = Props.MissionType.COLLECT_NUMBERS;
    var mission = new Props.MissionInfoCollectNumbers();
    mission.Type = Props.MissionType.COLLECT_NUMBERS;
    var slot = new Props.CollectNumbersInfo();
    slot.Number = 8;
    slot.Count = 10;
    mission.CollectNumbers1 = slot;
    slot.Number = 16;
    slot.Count = 3;
    mission.CollectNumbers2 = slot;
    info.MissionInfo = mission;
    info.MaxNumber = numbers.MaxNumber;
    info.BoardHeight = numbers.BoardHeight;
    info.BoardWidth = numbers.BoardWidth;
    int height = numbers.BoardHeight, width = numbers.BoardWidth;
    info.CellsMask = new Props.CellInfo[height, width];
    info.ItemsMask = new Props.ItemInfo[height, width];
    for (int row = 0; row < height; row++) {
      for (int column = 0; column < width; column++) {
        var cell = new Props.CellInfo();
        cell.Type = (Props.CellType)numbers.CellsMask[row, column].Type;
        cell.Health = numbers.CellsMask[row, column].Health;
        info.CellsMask[row, column] = cell;
        var item = new Props.ItemInfo();
        item.Number = numbers.ItemsMask[row, column].Number;
        item.Type = numbers.ItemsMask[row, column].Type;
        info.ItemsMask[row, column] = item;
      }
    }
    info.DesignerNote = "made by the cross-check";
    return info;
  }

  // ---- JSON in the dump's shape ----------------------------------------------------------------

  static string Q(string text) { return "\"" + text + "\""; }
  static string B(bool value) { return value ? "true" : "false"; }
  static string F(float value) { return value.ToString("R", CultureInfo.InvariantCulture); }
  static string Slot(CollectNumbersInfo slot) {
    return "{\"Number\": " + slot.Number + ", \"Count\": " + slot.Count + "}";
  }

  static string MissionJson(IMissionInfo record) {
    if (record == null) return "null";
    var s = record as MissionInfoSubstrate;
    if (s != null)
      return "{\"class\": \"MissionInfoSubstrate\", \"Type\": " + Q(s.Type.ToString()) +
             ", \"substrateCount\": " + s.substrateCount + "}";
    var b = record as MissionInfoFreeBees;
    if (b != null)
      return "{\"class\": \"MissionInfoFreeBees\", \"Type\": " + Q(b.Type.ToString()) +
             ", \"beesCount\": " + b.beesCount + "}";
    var i = record as MissionInfoCollectItems;
    if (i != null) {
      return "{\"class\": \"MissionInfoCollectItems\", \"IsNeedDropNewItems\": " + B(i.IsNeedDropNewItems) +
             ", \"IsNeedDropItem1\": " + B(i.IsNeedDropItem1) +
             ", \"IsNeedDropItem2\": " + B(i.IsNeedDropItem2) +
             ", \"IsNeedDropItem3\": " + B(i.IsNeedDropItem3) +
             ", \"GameBoardItemsLimit\": " + i.GameBoardItemsLimit + ", \"Type\": " + Q(i.Type.ToString()) +
             ", \"item1Count\": " + i.item1Count + ", \"item2Count\": " + i.item2Count +
             ", \"item3Count\": " + i.item3Count + "}";
    }
    var o = record as MissionInfoCollectBoosters;
    if (o != null) {
      // Our reader stores 0 for a negative count, as the setters would.
      return "{\"class\": \"MissionInfoCollectBoosters\", \"Type\": " + Q(o.Type.ToString()) +
             ", \"bombsCount\": " + Math.Max(0, o.bombsCount) +
             ", \"lineDestroyerCount\": " + Math.Max(0, o.lineDestroyerCount) + "}";
    }
    var d = record as MissionInfoDragItems;
    if (d != null)
      return "{\"class\": \"MissionInfoDragItems\", \"Type\": " + Q(d.Type.ToString()) +
             ", \"itemsCount\": " + d.itemsCount + "}";
    var n = (MissionInfoCollectNumbers)record;
    return "{\"class\": \"MissionInfoCollectNumbers\", \"Type\": " + Q(n.Type.ToString()) +
           ", \"collectNumbers1\": " + Slot(n.collectNumbers1) +
           ", \"collectNumbers2\": " + Slot(n.collectNumbers2) +
           ", \"collectNumbers3\": " + Slot(n.collectNumbers3) + "}";
  }

  static string Json(LevelInfo info) {
    var text = new StringBuilder();
    text.Append("{\"Level\": ")
        .Append(info.Level)
        .Append(", \"Star1\": ")
        .Append(info.Star1)
        .Append(", \"Star2\": ")
        .Append(info.Star2)
        .Append(", \"Star3\": ")
        .Append(info.Star3)
        .Append(", \"Moves\": ")
        .Append(info.Moves)
        .Append(", \"Mission\": ")
        .Append(Q(info.Mission.ToString()))
        .Append(", \"MissionInfo\": ")
        .Append(MissionJson(info.MissionInfo))
        .Append(", \"MaxNumber\": ")
        .Append(info.MaxNumber)
        .Append(", \"BoardHeight\": ")
        .Append(info.BoardHeight)
        .Append(", \"BoardWidth\": ")
        .Append(info.BoardWidth)
        .Append(", \"CellsMask\": [");
    int rows = info.CellsMask.GetLength(0), columns = info.CellsMask.GetLength(1);
    for (int row = 0; row < rows; row++) {
      text.Append(row == 0 ? "[" : ", [");
      for (int column = 0; column < columns; column++) {
        var cell = info.CellsMask[row, column];
        text.Append(column == 0 ? "" : ", ")
            .Append("{\"Type\": ")
            .Append(Q(cell.Type.ToString()))
            .Append(", \"Health\": ")
            .Append(cell.Health)
            .Append(", \"IsOpen\": ")
            .Append(B(cell.IsOpen))
            .Append(", \"HasDragItem\": ")
            .Append(B(cell.HasDragItem))
            .Append("}");
      }
      text.Append("]");
    }
    text.Append("], \"ItemsMask\": [");
    rows = info.ItemsMask.GetLength(0);
    columns = info.ItemsMask.GetLength(1);
    for (int row = 0; row < rows; row++) {
      text.Append(row == 0 ? "[" : ", [");
      for (int column = 0; column < columns; column++) {
        var item = info.ItemsMask[row, column];
        text.Append(column == 0 ? "" : ", ")
            .Append("{\"Number\": ")
            .Append(item.Number)
            .Append(", \"Type\": ")
            .Append(item.Type)
            .Append("}");
      }
      text.Append("]");
    }
    text.Append("], \"BackgrondIndex\": ")
        .Append(info.BackgrondIndex)
        .Append(", \"LevelHardnessRate\": ")
        .Append(F(info.LevelHardnessRate))
        .Append(", \"LevelHardnessRateCount\": ")
        .Append(info.LevelHardnessRateCount)
        .Append(", \"Hardness\": ")
        .Append(Q(info.Hardness.ToString()))
        .Append(", \"BombLineLocked\": ")
        .Append(B(info.BombLineLocked))
        .Append(", \"CrossLocked\": ")
        .Append(B(info.CrossLocked))
        .Append(", \"ColorBombLocked\": ")
        .Append(B(info.ColorBombLocked))
        .Append("}\n");
    return text.ToString();
  }

  // ---- Commands ---------------------------------------------------------------------------------

  static void Serialize(object graph, string path) {
    using (var file = File.Create(path)) new BinaryFormatter().Serialize(file, graph);
  }

  static void Write(string dir) {
    foreach (var entry in Cases()) {
      Serialize(entry.Value, Path.Combine(dir, "cs_" + entry.Key + ".txt"));
      File.WriteAllText(Path.Combine(dir, "cs_" + entry.Key + ".json"), Json(entry.Value));
    }
    Serialize(PropsCase(), Path.Combine(dir, "cs_props_numbers.txt"));
    File.WriteAllText(Path.Combine(dir, "cs_props_numbers.json"), Json(Cases()["numbers"]));
  }

  static void Read(string dir) {
    foreach (var path in Directory.GetFiles(dir, "ours_*.txt")) {
      LevelInfo info;
      using (var file = File.OpenRead(path)) info = (LevelInfo) new BinaryFormatter().Deserialize(file);
      var stem = Path.Combine(dir, Path.GetFileNameWithoutExtension(path));
      File.WriteAllText(stem + ".read.json", Json(info));
      Serialize(info, stem + ".again");
    }
  }
}
