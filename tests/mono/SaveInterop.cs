// Reference side of the save-file interoperability test: classes with the save file's names, serialized
// and deserialized by the runtime's own BinaryFormatter.
//   SaveInterop.exe write FILE   writes the fixture save
//   SaveInterop.exe check FILE   reads FILE and checks every field against the fixture
//   SaveInterop.exe bench N      writes and reads the fixture save N times in memory; prints microseconds
//                                per write and per read
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

namespace Quorvane.Data {
  public interface ISavable {
    void Save();
    void Load();
    void LoadDefault();
  }

  [Serializable]
  public class UpgradeSaveData : ISavable {
    private int[] currentUpgradeLevel;
    public UpgradeSaveData(int[] levels) { currentUpgradeLevel = levels; }
    public int[] Levels { get { return currentUpgradeLevel; } }
    public void Save() {}
    public void Load() {}
    public void LoadDefault() {}
  }

  [Serializable]
  public class CustomizationSaveData : ISavable {
    private bool firstLaunch;
    private bool showTutorial;
    private bool[] boughtMagic;
    private bool[] boughtSkins;
    private bool[] boughtHats;
    private bool[] babyBoughtSkins;
    private Quorvane.Menu.Customization.CustomizationData.Phenotype phenotype;
    private int magicCurrentIndex;
    private int skinCurrentIndex;
    private int hatCurrentIndex;
    public CustomizationSaveData(bool firstLaunch, bool showTutorial, bool[] magic, bool[] skins, bool[] hats,
                                 bool[] babySkins, Quorvane.Menu.Customization.CustomizationData.Phenotype phenotype,
                                 int magicIndex, int skinIndex, int hatIndex) {
      this.firstLaunch = firstLaunch;
      this.showTutorial = showTutorial;
      boughtMagic = magic;
      boughtSkins = skins;
      boughtHats = hats;
      babyBoughtSkins = babySkins;
      this.phenotype = phenotype;
      magicCurrentIndex = magicIndex;
      skinCurrentIndex = skinIndex;
      hatCurrentIndex = hatIndex;
    }
    public void Check(Checker c, CustomizationSaveData e) {
      c.Eq("firstLaunch", firstLaunch, e.firstLaunch);
      c.Eq("showTutorial", showTutorial, e.showTutorial);
      c.Eq("boughtMagic", boughtMagic, e.boughtMagic);
      c.Eq("boughtSkins", boughtSkins, e.boughtSkins);
      c.Eq("boughtHats", boughtHats, e.boughtHats);
      c.Eq("babyBoughtSkins", babyBoughtSkins, e.babyBoughtSkins);
      c.Eq("phenotype", phenotype.Values(), e.phenotype.Values());
      c.Eq("magicCurrentIndex", magicCurrentIndex, e.magicCurrentIndex);
      c.Eq("skinCurrentIndex", skinCurrentIndex, e.skinCurrentIndex);
      c.Eq("hatCurrentIndex", hatCurrentIndex, e.hatCurrentIndex);
    }
    public void Save() {}
    public void Load() {}
    public void LoadDefault() {}
  }

  [Serializable]
  public class MoneySaveData : ISavable {
    private int gold;
    private int food;
    public MoneySaveData(int gold, int food) { this.gold = gold; this.food = food; }
    public void Check(Checker c, MoneySaveData e) {
      c.Eq("gold", gold, e.gold);
      c.Eq("food", food, e.food);
    }
    public void Save() {}
    public void Load() {}
    public void LoadDefault() {}
  }

  [Serializable]
  public class HomeSaveData : ISavable {
    private bool homeTutorialFinished;
    private bool[] boughtImprovements;
    public HomeSaveData(bool finished, bool[] bought) { homeTutorialFinished = finished; boughtImprovements = bought; }
    public void Check(Checker c, HomeSaveData e) {
      c.Eq("homeTutorialFinished", homeTutorialFinished, e.homeTutorialFinished);
      c.Eq("boughtImprovements", boughtImprovements, e.boughtImprovements);
    }
    public void Save() {}
    public void Load() {}
    public void LoadDefault() {}
  }

  [Serializable]
  public class AchievementSaveData : ISavable {
    [Serializable]
    public class AchieveSave {
      public bool acquired;
      public int value;
      public bool completed;
      public AchieveSave(bool acquired, int value, bool completed) {
        this.acquired = acquired;
        this.value = value;
        this.completed = completed;
      }
    }
    private bool achievementTutorFinished;
    private AchieveSave[] achieveSavings;
    public AchievementSaveData(bool finished, AchieveSave[] savings) {
      achievementTutorFinished = finished;
      achieveSavings = savings;
    }
    public void Check(Checker c, AchievementSaveData e) {
      c.Eq("achievementTutorFinished", achievementTutorFinished, e.achievementTutorFinished);
      c.Eq("achieveSavings.Length", achieveSavings.Length, e.achieveSavings.Length);
      for (int i = 0; i < Math.Min(achieveSavings.Length, e.achieveSavings.Length); i++) {
        c.Eq("achieveSavings[" + i + "].acquired", achieveSavings[i].acquired, e.achieveSavings[i].acquired);
        c.Eq("achieveSavings[" + i + "].value", achieveSavings[i].value, e.achieveSavings[i].value);
        c.Eq("achieveSavings[" + i + "].completed", achieveSavings[i].completed, e.achieveSavings[i].completed);
      }
    }
    public void Save() {}
    public void Load() {}
    public void LoadDefault() {}
  }
}

namespace Quorvane.Data.Levels {
  [Serializable]
  public class LevelSaveData : Quorvane.Data.ISavable {
    private int[] startedLevels;
    public LevelSaveData(int[] started) { startedLevels = started; }
    public int[] Started { get { return startedLevels; } }
    public void Save() {}
    public void Load() {}
    public void LoadDefault() {}
  }
}

namespace Quorvane.Menu.Customization {
  public class CustomizationData {
    [Serializable]
    public class Phenotype {
      public int eyes, head1, head2, head3, ears, bellyThin, bellyFat, neckThick, neckThin, armsThick, armsThin,
          legsThick, legsThin, tail;
      public int[] Values() {
        return new int[] {eyes, head1, head2, head3, ears, bellyThin, bellyFat, neckThick, neckThin, armsThick,
                          armsThin, legsThick, legsThin, tail};
      }
    }
  }
}

namespace Quorvane.Skills {
  public class SkillData {
    public enum Skill { Life = 0, Energy = 1, Attack = 2 }
    public enum CharType { Player = 0, Consort = 1, Baby = 2 }
    public enum Gender { Male = 0, Female = 1 }

    [Serializable]
    public class CharacterSkills {
      public event Action<int> LevelChanged;
      public event Action XpChanged;
      public event Action SkillPointsChanged;
      private string name;
      private int skillPointsAvailable;
      private int skillLifePoints;
      private int skillEnergyPoints;
      private int skillAttackPoints;
      private int level;
      private int currentXp;
      public CharType charType;
      public Gender gender;
      public int avatarNum;
      public CharacterSkills(int avatarNum, string name, int available, int life, int attack, int energy, int level,
                             int currentXp, CharType charType, Gender gender) {
        this.avatarNum = avatarNum;
        this.name = name;
        skillPointsAvailable = available;
        skillLifePoints = life;
        skillAttackPoints = attack;
        skillEnergyPoints = energy;
        this.level = level;
        this.currentXp = currentXp;
        this.charType = charType;
        this.gender = gender;
      }
      public bool HasSubscribers() { return LevelChanged != null || XpChanged != null || SkillPointsChanged != null; }
      public void Check(Checker c, string at, CharacterSkills e) {
        c.Eq(at + ".name", name, e.name);
        c.Eq(at + ".skillPointsAvailable", skillPointsAvailable, e.skillPointsAvailable);
        c.Eq(at + ".skillLifePoints", skillLifePoints, e.skillLifePoints);
        c.Eq(at + ".skillEnergyPoints", skillEnergyPoints, e.skillEnergyPoints);
        c.Eq(at + ".skillAttackPoints", skillAttackPoints, e.skillAttackPoints);
        c.Eq(at + ".level", level, e.level);
        c.Eq(at + ".currentXp", currentXp, e.currentXp);
        c.Eq(at + ".charType", (int)charType, (int)e.charType);
        c.Eq(at + ".gender", (int)gender, (int)e.gender);
        c.Eq(at + ".avatarNum", avatarNum, e.avatarNum);
        c.Eq(at + " has no subscribers", HasSubscribers(), false);
      }
    }
  }

  [Serializable]
  public class SkillSaveData : Quorvane.Data.ISavable {
    private List<SkillData.CharacterSkills> characters;
    public SkillSaveData(List<SkillData.CharacterSkills> characters) { this.characters = characters; }
    public void Check(Checker c, SkillSaveData e) {
      c.Eq("characters.Count", characters.Count, e.characters.Count);
      for (int i = 0; i < Math.Min(characters.Count, e.characters.Count); i++)
        characters[i].Check(c, "characters[" + i + "]", e.characters[i]);
    }
    public void Save() {}
    public void Load() {}
    public void LoadDefault() {}
  }
}

public class Checker {
  public int failures;
  public void Eq<T>(string what, T got, T want) {
    if (!Equals(got, want)) Fail(what, got.ToString(), want.ToString());
  }
  public void Eq<T>(string what, T[] got, T[] want) {
    string g = string.Join(",", got), w = string.Join(",", want);
    if (g != w) Fail(what, g, w);
  }
  void Fail(string what, string got, string want) {
    failures++;
    Console.Error.WriteLine("mismatch in " + what + ": got " + got + ", want " + want);
  }
}

public static class SaveInterop {
  // The same values stand in tests/mono/fixture.json, from which the game writes its side.
  static List<Quorvane.Data.ISavable> Fixture() {
    var phenotype = new Quorvane.Menu.Customization.CustomizationData.Phenotype {
      eyes = 11, head1 = 92, head2 = 3, head3 = 14, ears = 55, bellyThin = 6, bellyFat = 77, neckThick = 8,
      neckThin = 19, armsThick = 40, armsThin = 1, legsThick = 62, legsThin = 13, tail = 100
    };
    string twin = "Twin";  // one string object used twice: written once, referenced after
    var characters = new List<Quorvane.Skills.SkillData.CharacterSkills>();
    characters.Add(new Quorvane.Skills.SkillData.CharacterSkills(
        0, "Brindle", 2, 5, 4, 3, 15, 1234, Quorvane.Skills.SkillData.CharType.Player,
        Quorvane.Skills.SkillData.Gender.Female));
    characters.Add(new Quorvane.Skills.SkillData.CharacterSkills(
        3, "Moss", 1, 2, 0, 1, 5, 77, Quorvane.Skills.SkillData.CharType.Consort,
        Quorvane.Skills.SkillData.Gender.Male));
    characters.Add(new Quorvane.Skills.SkillData.CharacterSkills(
        1, twin, 0, 0, 1, 0, 2, 40, Quorvane.Skills.SkillData.CharType.Baby, Quorvane.Skills.SkillData.Gender.Male));
    characters.Add(new Quorvane.Skills.SkillData.CharacterSkills(
        2, twin, 0, 1, 0, 0, 3, 9, Quorvane.Skills.SkillData.CharType.Baby, Quorvane.Skills.SkillData.Gender.Female));
    characters.Add(new Quorvane.Skills.SkillData.CharacterSkills(
        2, "小狼 Pip", 0, 0, 0, 0, 1, 0, Quorvane.Skills.SkillData.CharType.Baby, Quorvane.Skills.SkillData.Gender.Female));
    var list = new List<Quorvane.Data.ISavable>();
    list.Add(new Quorvane.Data.UpgradeSaveData(new int[] {3, 1, 4, 1, 5}));
    list.Add(new Quorvane.Data.CustomizationSaveData(
        false, false, new bool[] {true, false, true}, new bool[] {true, true, false, true},
        new bool[] {true, true, false}, new bool[] {true, false, true, false}, phenotype, 2, 3, 1));
    list.Add(new Quorvane.Data.Levels.LevelSaveData(new int[] {2, 0, 7, 1}));
    list.Add(new Quorvane.Data.MoneySaveData(123456, -3));
    list.Add(new Quorvane.Skills.SkillSaveData(characters));
    list.Add(new Quorvane.Data.HomeSaveData(true, new bool[] {true, false, true, false, false, true}));
    list.Add(new Quorvane.Data.AchievementSaveData(true, new Quorvane.Data.AchievementSaveData.AchieveSave[] {
      new Quorvane.Data.AchievementSaveData.AchieveSave(true, 10, true),
      new Quorvane.Data.AchievementSaveData.AchieveSave(false, 4, false),
      new Quorvane.Data.AchievementSaveData.AchieveSave(false, 25, true)
    }));
    return list;
  }

  static int Write(string path) {
    using (var stream = File.Create(path)) new BinaryFormatter().Serialize(stream, Fixture());
    return 0;
  }

  static int Check(string path) {
    List<Quorvane.Data.ISavable> got;
    using (var stream = File.OpenRead(path)) got = (List<Quorvane.Data.ISavable>)new BinaryFormatter().Deserialize(stream);
    var want = Fixture();
    var c = new Checker();
    c.Eq("record count", got.Count, want.Count);
    if (got.Count != want.Count) return 1;
    c.Eq("currentUpgradeLevel", ((Quorvane.Data.UpgradeSaveData)got[0]).Levels,
         ((Quorvane.Data.UpgradeSaveData)want[0]).Levels);
    ((Quorvane.Data.CustomizationSaveData)got[1]).Check(c, (Quorvane.Data.CustomizationSaveData)want[1]);
    c.Eq("startedLevels", ((Quorvane.Data.Levels.LevelSaveData)got[2]).Started,
         ((Quorvane.Data.Levels.LevelSaveData)want[2]).Started);
    ((Quorvane.Data.MoneySaveData)got[3]).Check(c, (Quorvane.Data.MoneySaveData)want[3]);
    ((Quorvane.Skills.SkillSaveData)got[4]).Check(c, (Quorvane.Skills.SkillSaveData)want[4]);
    ((Quorvane.Data.HomeSaveData)got[5]).Check(c, (Quorvane.Data.HomeSaveData)want[5]);
    ((Quorvane.Data.AchievementSaveData)got[6]).Check(c, (Quorvane.Data.AchievementSaveData)want[6]);
    if (c.failures > 0) return 1;
    Console.WriteLine("every field of " + path + " matches the fixture");
    return 0;
  }

  // The runtime's own codec on the fixture's graph, in memory: the same graph the game's codec is measured on.
  static int Bench(int rounds) {
    var graph = Fixture();
    var formatter = new BinaryFormatter();
    byte[] bytes;
    using (var stream = new MemoryStream()) {
      formatter.Serialize(stream, graph);
      bytes = stream.ToArray();
    }
    for (int i = 0; i < rounds / 10 + 1; ++i) {  // warm-up: the JIT and the formatter's type caches
      formatter.Serialize(new MemoryStream(), graph);
      formatter.Deserialize(new MemoryStream(bytes));
    }
    var clock = System.Diagnostics.Stopwatch.StartNew();
    for (int i = 0; i < rounds; ++i) formatter.Serialize(new MemoryStream(), graph);
    double writeUs = clock.Elapsed.TotalMilliseconds * 1000 / rounds;
    clock.Restart();
    for (int i = 0; i < rounds; ++i) formatter.Deserialize(new MemoryStream(bytes));
    double readUs = clock.Elapsed.TotalMilliseconds * 1000 / rounds;
    var invariant = System.Globalization.CultureInfo.InvariantCulture;
    Console.WriteLine("write_us " + writeUs.ToString("F3", invariant));
    Console.WriteLine("read_us " + readUs.ToString("F3", invariant));
    Console.WriteLine("bytes " + bytes.Length);
    return 0;
  }

  public static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "bench") return Bench(int.Parse(args[1]));
    if (args.Length == 2 && args[0] == "write") return Write(args[1]);
    if (args.Length == 2 && args[0] == "check") return Check(args[1]);
    Console.Error.WriteLine("usage: SaveInterop.exe write|check FILE | bench N");
    return 2;
  }
}
