// The translations of the sensitivity converter's texts: its own labels, hints and notices, the
// games' names and notes, the confidence labels, and the reasons the training read-back can give.
import {registerMessages} from "./i18n.js";

// Each entry: English, Traditional Chinese, Japanese, Korean. The table keeps its own layout.
// clang-format off
export const sensitivityMessages = {
    // The page.
    "灵敏度换算": ["Sensitivity converter", "靈敏度換算", "感度換算", "감도 변환기"],
    "换一款游戏，手感保持不变": [
        "Switch games, keep the same feel",
        "換一款遊戲，手感保持不變",
        "ゲームを変えても、同じ操作感のまま",
        "게임을 바꿔도 감각은 그대로",
    ],
    "换游戏不换手感 一次算出 7 款游戏": [
        "Keep your feel across games: convert for 7 games at once",
        "換遊戲不換手感 一次算出 7 款遊戲",
        "ゲームを変えても同じ感覚で、7 タイトル分を一度に換算",
        "게임이 바뀌어도 같은 감각으로, 7개 게임을 한 번에 변환",
    ],
    "从训练场读取": ["Read from the aim trainer", "從訓練場讀取", "トレーニング場から読み込む", "훈련장에서 불러오기"],
    "正在读取训练场设置…": [
        "Reading the aim trainer's settings…",
        "正在讀取訓練場設定…",
        "トレーニング場の設定を読み込み中…",
        "훈련장 설정을 불러오는 중…",
    ],
    "已读取训练场设置": [
        "Aim trainer settings loaded",
        "已讀取訓練場設定",
        "トレーニング場の設定を読み込みました",
        "훈련장 설정을 불러왔습니다",
    ],
    "你现在的设置": ["Your current settings", "你現在的設定", "現在の設定", "현재 설정"],
    "原游戏": ["From game", "原遊戲", "元のゲーム", "원래 게임"],
    "游戏内灵敏度": ["In-game sensitivity", "遊戲內靈敏度", "ゲーム内感度", "게임 내 감도"],
    "鼠标 DPI": ["Mouse DPI", "滑鼠 DPI", "マウス DPI", "마우스 DPI"],
    "选填": ["Optional", "選填", "任意", "선택"],
    "例如 {value}": ["e.g. {value}", "例如 {value}", "例：{value}", "예: {value}"],
    "可设置范围 {min}–{max}": ["Range {min}–{max}", "可設定範圍 {min}–{max}", "設定範囲 {min}–{max}", "설정 범위 {min}–{max}"],
    "请输入大于 0 的数字": [
        "Enter a number greater than 0",
        "請輸入大於 0 的數字",
        "0 より大きい数値を入力してください",
        "0보다 큰 숫자를 입력하세요",
    ],
    "超出 {game} 的可设置范围（{min}–{max}）": [
        "Outside the range {game} allows ({min}–{max})",
        "超出 {game} 的可設定範圍（{min}–{max}）",
        "{game} の設定範囲（{min}–{max}）を超えています",
        "{game}의 설정 범위({min}–{max})를 벗어났습니다",
    ],
    "DPI 需在 50 到 100000 之间": [
        "DPI must be between 50 and 100000",
        "DPI 需介於 50 到 100000 之間",
        "DPI は 50 から 100000 の間で入力してください",
        "DPI는 50에서 100000 사이여야 합니다",
    ],
    "360° 转身距离": ["Distance per 360°", "360° 轉身距離", "360° 振り向き距離", "360° 회전 거리"],
    "填写 DPI 后显示转身距离与 eDPI": [
        "Enter your DPI to see the 360° distance and eDPI",
        "填寫 DPI 後顯示轉身距離與 eDPI",
        "DPI を入力すると振り向き距離と eDPI を表示します",
        "DPI를 입력하면 회전 거리와 eDPI가 표시됩니다",
    ],
    "其他游戏应填的灵敏度": [
        "Sensitivity to use in other games",
        "其他遊戲應填的靈敏度",
        "ほかのゲームで設定する感度",
        "다른 게임에 입력할 감도",
    ],
    "按 cm/360 换算：鼠标移动相同距离，转身角度相同": [
        "Converted by cm/360: the same mouse travel turns you by the same angle",
        "按 cm/360 換算：滑鼠移動相同距離，轉身角度相同",
        "cm/360 で換算：同じ距離マウスを動かすと同じ角度だけ振り向きます",
        "cm/360 기준 변환: 마우스를 같은 거리만큼 움직이면 같은 각도로 회전합니다",
    ],
    "已换算 {count} 款游戏": [
        "Converted for {count} games",
        "已換算 {count} 款遊戲",
        "{count} タイトル分を換算しました",
        "게임 {count}개로 변환했습니다",
    ],
    "输入灵敏度后自动换算": [
        "Enter a sensitivity to convert it",
        "輸入靈敏度後自動換算",
        "感度を入力すると自動で換算します",
        "감도를 입력하면 자동으로 변환합니다",
    ],
    "精确值": ["Exact value", "精確值", "正確な値", "정확한 값"],
    "取整偏差": ["Rounding drift", "取整偏差", "丸め誤差", "반올림 오차"],
    "复制 {game} 的灵敏度": [
        "Copy the sensitivity for {game}",
        "複製 {game} 的靈敏度",
        "{game} の感度をコピー",
        "{game} 감도 복사",
    ],
    "已复制 {game} 灵敏度 {value}": [
        "Copied {game} sensitivity {value}",
        "已複製 {game} 靈敏度 {value}",
        "{game} の感度 {value} をコピーしました",
        "{game} 감도 {value}을(를) 복사했습니다",
    ],
    "暂时无法复制，请手动填写": [
        "Could not copy right now. Please enter it by hand",
        "暫時無法複製，請手動填寫",
        "今はコピーできません。手動で入力してください",
        "지금은 복사할 수 없습니다. 직접 입력해 주세요",
    ],
    "以此为原游戏": ["Use as the source game", "以此為原遊戲", "このゲームを元にする", "이 게임을 기준으로"],
    "只换算腰射灵敏度。开镜灵敏度各游戏另有倍率，请在游戏内单独调整。": [
        "Only hip-fire sensitivity is converted. Each game scales scoped sensitivity its own way, so adjust it in the game.",
        "只換算腰射靈敏度。開鏡靈敏度各遊戲另有倍率，請在遊戲內單獨調整。",
        "換算するのは腰だめの感度だけです。スコープ時の感度はゲームごとに倍率が異なるため、ゲーム内で個別に調整してください。",
        "지향 사격 감도만 변환합니다. 조준경 감도는 게임마다 배율이 다르니 게임 안에서 따로 조정하세요.",
    ],

    // Confidence of a game's constant, and its tooltip.
    "各来源一致": ["All sources agree", "各來源一致", "各情報源で一致", "모든 출처 일치"],
    "社区共识": ["Community consensus", "社群共識", "コミュニティの定説", "커뮤니티 합의"],
    "社区实测存在分歧": ["Community tests disagree", "社群實測存在分歧", "コミュニティの実測で意見が分かれています", "커뮤니티 실측 결과가 엇갈림"],
    "有前提": ["Conditional", "有前提", "条件付き", "조건부"],
    "多个换算站与实测给出相同系数": [
        "Several converters and measurements give the same constant",
        "多個換算站與實測給出相同係數",
        "複数の換算サイトと実測が同じ係数を示しています",
        "여러 변환 사이트와 실측이 같은 계수를 제시합니다",
    ],

    // Card caveats.
    "已到该游戏下限，偏差会偏大": [
        "At this game's minimum; the drift will be larger",
        "已到該遊戲下限，偏差會偏大",
        "このゲームの下限に達しているため、誤差が大きくなります",
        "이 게임의 최솟값이라 오차가 커집니다",
    ],
    "已到该游戏上限，偏差会偏大": [
        "At this game's maximum; the drift will be larger",
        "已到該遊戲上限，偏差會偏大",
        "このゲームの上限に達しているため、誤差が大きくなります",
        "이 게임의 최댓값이라 오차가 커집니다",
    ],
    "只能填整数，偏差较大时可微调 DPI": [
        "Whole numbers only; fine-tune your DPI if the drift is large",
        "只能填整數，偏差較大時可微調 DPI",
        "整数のみ設定できます。誤差が大きい場合は DPI を微調整してください",
        "정수만 입력할 수 있습니다. 오차가 크면 DPI를 미세 조정하세요",
    ],

    // The games and their notes.
    "无畏契约": ["Valorant", "特戰英豪", "ヴァロラント", "발로란트"],
    "三角洲行动": ["Delta Force", "三角洲行動", "デルタフォース", "델타 포스"],
    "Apex 英雄": ["Apex Legends", "Apex 英雄", "エーペックスレジェンズ", "에이펙스 레전드"],
    "守望先锋 2": ["Overwatch 2", "鬥陣特攻 2", "オーバーウォッチ 2", "오버워치 2"],
    "使命召唤": ["Call of Duty", "決勝時刻", "コール オブ デューティ", "콜 오브 듀티"],
    "漫威争锋": ["Marvel Rivals", "漫威爭鋒", "マーベル・ライバルズ", "마블 라이벌즈"],
    "彩虹六号：围攻": ["Rainbow Six Siege", "虹彩六號：圍攻行動", "レインボーシックス シージ", "레인보우 식스 시즈"],
    "社区普遍采用与 CS2 相同的系数，官方未公布。": [
        "The community generally uses the same constant as CS2; there is no official figure.",
        "社群普遍採用與 CS2 相同的係數，官方未公布。",
        "コミュニティでは CS2 と同じ係数が一般的です。公式の値は公開されていません。",
        "커뮤니티에서는 보통 CS2와 같은 계수를 사용합니다. 공식 수치는 공개되지 않았습니다.",
    ],
    "适用于现代战争（2019）及之后的作品与战区。": [
        "Applies to Modern Warfare (2019), later titles and Warzone.",
        "適用於現代戰爭（2019）及之後的作品與戰區。",
        "モダン・ウォーフェア（2019）以降の作品と Warzone に適用されます。",
        "모던 워페어(2019) 이후 작품과 워존에 적용됩니다.",
    ],
    "社区实测为 π/180，也有换算站按 0.022 计算。": [
        "Community tests measure π/180; some converters use 0.022 instead.",
        "社群實測為 π/180，也有換算站按 0.022 計算。",
        "コミュニティの実測では π/180 ですが、0.022 で計算する換算サイトもあります。",
        "커뮤니티 실측값은 π/180이지만 0.022로 계산하는 변환 사이트도 있습니다.",
    ],
    "前提是配置文件里的 MouseSensitivityMultiplierUnit 为默认值 0.02。": [
        "Assumes MouseSensitivityMultiplierUnit is at its default of 0.02 in the settings file.",
        "前提是設定檔裡的 MouseSensitivityMultiplierUnit 為預設值 0.02。",
        "設定ファイルの MouseSensitivityMultiplierUnit が既定値 0.02 であることが前提です。",
        "설정 파일의 MouseSensitivityMultiplierUnit이 기본값 0.02인 경우에 해당합니다.",
    ],

    // The training read-back's reasons.
    "打开客户端训练场后可读取已保存设置": [
        "Open the aim trainer in the client to read your saved settings",
        "開啟用戶端訓練場後可讀取已儲存設定",
        "クライアントでトレーニング場を開くと保存済みの設定を読み込めます",
        "클라이언트에서 훈련장을 열면 저장된 설정을 불러올 수 있습니다",
    ],
    "训练场或登录状态已变化，请重新读取": [
        "The aim trainer or your sign-in changed. Please read again",
        "訓練場或登入狀態已變更，請重新讀取",
        "トレーニング場またはログイン状態が変わりました。もう一度読み込んでください",
        "훈련장 또는 로그인 상태가 바뀌었습니다. 다시 불러와 주세요",
    ],
    "尚无可用的已保存训练参数，可手动填写": [
        "No usable saved training settings yet. You can enter them by hand",
        "尚無可用的已儲存訓練參數，可手動填寫",
        "使える保存済みのトレーニング設定がまだありません。手動で入力できます",
        "사용할 수 있는 저장된 훈련 설정이 아직 없습니다. 직접 입력할 수 있습니다",
    ],
    "还没有保存过训练参数，可手动填写": [
        "No training settings saved yet. You can enter them by hand",
        "還沒有儲存過訓練參數，可手動填寫",
        "トレーニング設定はまだ保存されていません。手動で入力できます",
        "저장된 훈련 설정이 아직 없습니다. 직접 입력할 수 있습니다",
    ],
    "暂时无法读取训练参数，可手动填写": [
        "Training settings cannot be read right now. You can enter them by hand",
        "暫時無法讀取訓練參數，可手動填寫",
        "現在トレーニング設定を読み込めません。手動で入力できます",
        "지금은 훈련 설정을 불러올 수 없습니다. 직접 입력할 수 있습니다",
    ],
    "训练场响应较慢，可先手动填写参数": [
        "The aim trainer is slow to respond. You can enter the values by hand",
        "訓練場回應較慢，可先手動填寫參數",
        "トレーニング場の応答が遅れています。先に手動で入力できます",
        "훈련장 응답이 느립니다. 먼저 직접 입력할 수 있습니다",
    ],
    "当前平台暂不支持读取已保存训练参数": [
        "Reading saved training settings is not supported on this platform yet",
        "目前平台暫不支援讀取已儲存訓練參數",
        "このプラットフォームでは保存済みのトレーニング設定をまだ読み込めません",
        "현재 플랫폼에서는 저장된 훈련 설정을 아직 불러올 수 없습니다",
    ],
};
// clang-format on

registerMessages(sensitivityMessages);
