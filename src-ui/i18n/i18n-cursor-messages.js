// The translations of the pointer skin page: its own texts, the subtitle the tool list shows for it,
// and every text the pointer commands can reject with, so that a rejection reads in the interface
// language. Role names and the "in use" badge are short words that the shared markup translation
// would also replace inside other pages, so they keep tables of their own in the page.
import {registerMessages} from "./i18n.js";

// Each entry: English, Traditional Chinese, Japanese, Korean. The table keeps its own layout.
// clang-format off
export const cursorMessages = {
    // The page.
    "指针美化": ["Pointer skins", "指標美化", "ポインタースキン", "포인터 꾸미기"],
    "像素特工指针，免费一键换上": [
        "Pixel agent pointers, free to switch in one click",
        "像素特務指標，免費一鍵換上",
        "ピクセルエージェントのポインターを無料でワンクリック適用",
        "픽셀 요원 포인터를 무료로 한 번에 적용",
    ],
    "换上像素特工指针 随时一键恢复": [
        "Switch to pixel agent pointers and restore yours in one click",
        "換上像素特務指標 隨時一鍵還原",
        "ピクセルエージェントのポインターに変更、いつでもワンクリックで元に戻せます",
        "픽셀 요원 포인터로 바꾸고 언제든 한 번에 복원",
    ],
    "选择特工": ["Choose an agent", "選擇特務", "エージェントを選択", "요원 선택"],
    "预览背景": ["Preview background", "預覽背景", "プレビューの背景", "미리 보기 배경"],
    "全套 {count} 个指针": ["Full set of {count} pointers", "全套 {count} 個指標", "全 {count} 種のポインター", "전체 포인터 {count}개"],
    "换上{name}指针": ["Use {name} pointers", "換上{name}指標", "{name}のポインターに変更", "{name} 포인터 적용"],
    "重新应用": ["Apply again", "重新套用", "再適用", "다시 적용"],
    "恢复原有指针": ["Restore my pointers", "還原原有指標", "元のポインターに戻す", "원래 포인터 복원"],
    "正在应用…": ["Applying…", "正在套用…", "適用中…", "적용 중…"],
    "正在恢复…": ["Restoring…", "正在還原…", "復元中…", "복원 중…"],
    "正在使用 {name}": ["Using {name}", "正在使用 {name}", "{name} を使用中", "{name} 사용 중"],
    "当前是 Windows 原有指针": [
        "Using the original Windows pointers",
        "目前是 Windows 原有指標",
        "現在は Windows の元のポインターです",
        "현재 Windows 기본 포인터 사용 중",
    ],
    "{name} 的部分指针已在 Windows 设置中更改": [
        "Some {name} pointers were changed in Windows settings",
        "{name} 的部分指標已在 Windows 設定中變更",
        "{name} の一部のポインターは Windows の設定で変更されています",
        "{name} 포인터 일부가 Windows 설정에서 변경되었습니다",
    ],
    "在 Windows 客户端中换上": [
        "Switch in the Windows client",
        "在 Windows 用戶端中換上",
        "Windows クライアントで変更できます",
        "Windows 클라이언트에서 적용",
    ],
    "已换上{name}指针": ["Now using {name} pointers", "已換上{name}指標", "{name}のポインターに変更しました", "{name} 포인터를 적용했습니다"],
    "已恢复原有指针": ["Your pointers are restored", "已還原原有指標", "元のポインターに戻しました", "원래 포인터를 복원했습니다"],
    "只改当前 Windows 账户的鼠标指针方案，随时一键恢复；卸载Kavrion时也会自动恢复。": [
        "Only the pointer scheme of the current Windows account changes, and one click restores it. Uninstalling KAVRION restores it too.",
        "只變更目前 Windows 帳戶的滑鼠指標配置，隨時一鍵還原；解除安裝Kavrion時也會自動還原。",
        "現在の Windows アカウントのマウスポインター設定だけを変更し、いつでもワンクリックで元に戻せます。KAVRION をアンインストールしたときも自動で元に戻ります。",
        "현재 Windows 계정의 마우스 포인터 구성표만 바꾸며 언제든 한 번에 복원할 수 있습니다. KAVRION을 제거해도 자동으로 복원됩니다.",
    ],
    "指针大小跟随 Windows 设置，想看清小人可以调大一些。": [
        "Pointer size follows your Windows settings; make it larger to see the little agents clearly.",
        "指標大小依循 Windows 設定，想看清小人可以調大一些。",
        "ポインターのサイズは Windows の設定に従います。キャラクターをよく見たいときは大きくしてください。",
        "포인터 크기는 Windows 설정을 따릅니다. 캐릭터를 잘 보려면 크게 조정하세요.",
    ],
    "调整指针大小": ["Adjust pointer size", "調整指標大小", "ポインターのサイズを調整", "포인터 크기 조정"],
    "桌面、浏览器和大多数游戏菜单里都会显示，动画由 Windows 播放。": [
        "Shown on the desktop, in browsers and in most game menus; Windows plays the animation.",
        "桌面、瀏覽器和大多數遊戲選單中都會顯示，動畫由 Windows 播放。",
        "デスクトップ、ブラウザー、ほとんどのゲームメニューで表示され、アニメーションは Windows が再生します。",
        "바탕 화면, 브라우저, 대부분의 게임 메뉴에 표시되며 애니메이션은 Windows가 재생합니다.",
    ],
    "你现在用的是 Windows 的指针颜色样式；换上后会替换它，恢复时会还原。": [
        "You are using a Windows pointer color style. Switching replaces it; restoring brings it back.",
        "你現在使用的是 Windows 的指標色彩樣式；換上後會取代它，還原時會恢復。",
        "現在は Windows のポインターの色スタイルを使用しています。変更すると置き換わり、元に戻すと復元されます。",
        "현재 Windows 포인터 색 스타일을 사용 중입니다. 적용하면 대체되고 복원하면 되돌아옵니다.",
    ],
    "粉丝原创像素画，免费使用，与 Riot Games 无关。": [
        "Original fan pixel art, free to use, not affiliated with Riot Games.",
        "粉絲原創像素畫，免費使用，與 Riot Games 無關。",
        "ファンによるオリジナルのピクセルアートです。無料で使用でき、Riot Games とは関係ありません。",
        "팬이 만든 오리지널 픽셀 아트로, 무료로 사용할 수 있으며 Riot Games와 관련이 없습니다.",
    ],
    "{name} 指针预览": ["{name} pointer preview", "{name} 指標預覽", "{name} のポインタープレビュー", "{name} 포인터 미리 보기"],
    "暂时无法读取指针状态": [
        "Cannot read the pointer status right now.",
        "暫時無法讀取指標狀態",
        "現在ポインターの状態を読み込めません",
        "지금은 포인터 상태를 읽을 수 없습니다",
    ],
    "暂时无法打开 Windows 设置": [
        "Cannot open Windows settings right now.",
        "暫時無法開啟 Windows 設定",
        "現在 Windows の設定を開けません",
        "지금은 Windows 설정을 열 수 없습니다",
    ],

    // What the pointer commands reject with.
    "指针设置正在处理中，请稍后重试": [
        "Cursor settings are busy. Try again in a moment.",
        "指標設定正在處理中，請稍後重試",
        "ポインターの設定を処理中です。しばらくしてからもう一度お試しください。",
        "포인터 설정을 처리하는 중입니다. 잠시 후 다시 시도하세요.",
    ],
    "指针设置任务未完成，请重新查看当前状态": [
        "The cursor settings task did not finish. Check the current status again.",
        "指標設定工作未完成，請重新查看目前狀態",
        "ポインター設定の処理が完了しませんでした。現在の状態をもう一度確認してください。",
        "포인터 설정 작업이 완료되지 않았습니다. 현재 상태를 다시 확인하세요.",
    ],
    "这套指针的图集缺失，请更新客户端": [
        "The images of this pointer set are missing. Update the client.",
        "這套指標的圖集遺失，請更新用戶端",
        "このポインターセットの画像がありません。クライアントを更新してください。",
        "이 포인터 세트의 이미지가 없습니다. 클라이언트를 업데이트하세요.",
    ],
    "没有这套指针": ["This pointer set does not exist.", "沒有這套指標", "このポインターセットはありません", "이 포인터 세트가 없습니다"],
    "这台电脑的管理策略不允许更改鼠标指针": [
        "This computer's administrator policy does not allow changing mouse pointers.",
        "這台電腦的管理原則不允許變更滑鼠指標",
        "このコンピューターの管理ポリシーにより、マウスポインターを変更できません",
        "이 컴퓨터의 관리 정책상 마우스 포인터를 변경할 수 없습니다",
    ],
    "指针已设置，但 Windows 没有立即刷新，重新登录电脑后生效": [
        "Pointers are set, but Windows did not refresh them right away. They take effect after you sign in again.",
        "指標已設定，但 Windows 沒有立即重新整理，重新登入電腦後生效",
        "ポインターは設定されましたが、Windows がすぐに更新しませんでした。もう一度サインインすると反映されます。",
        "포인터가 설정되었지만 Windows가 바로 새로 고치지 않았습니다. 다시 로그인하면 적용됩니다.",
    ],
    "无法修改鼠标指针设置，已撤回本次修改": [
        "Could not change the mouse pointer settings. This change was undone.",
        "無法修改滑鼠指標設定，已復原本次修改",
        "マウスポインターの設定を変更できなかったため、今回の変更を取り消しました",
        "마우스 포인터 설정을 변경할 수 없어 이번 변경을 되돌렸습니다",
    ],
    "无法读取鼠标指针设置": [
        "Could not read the mouse pointer settings.",
        "無法讀取滑鼠指標設定",
        "マウスポインターの設定を読み込めません",
        "마우스 포인터 설정을 읽을 수 없습니다",
    ],
    "无法修改鼠标指针设置": [
        "Could not change the mouse pointer settings.",
        "無法修改滑鼠指標設定",
        "マウスポインターの設定を変更できません",
        "마우스 포인터 설정을 변경할 수 없습니다",
    ],
    "指针恢复记录损坏": [
        "The pointer restore record is damaged.",
        "指標還原紀錄損毀",
        "ポインターの復元記録が壊れています",
        "포인터 복원 기록이 손상되었습니다",
    ],
    "指针恢复记录内容无效": [
        "The pointer restore record is invalid.",
        "指標還原紀錄內容無效",
        "ポインターの復元記録の内容が無効です",
        "포인터 복원 기록의 내용이 올바르지 않습니다",
    ],
    "无法创建指针文件夹，未改动系统设置": [
        "Could not create the pointer folder. System settings were not changed.",
        "無法建立指標資料夾，未變更系統設定",
        "ポインターのフォルダーを作成できませんでした。システム設定は変更されていません。",
        "포인터 폴더를 만들 수 없습니다. 시스템 설정은 변경되지 않았습니다.",
    ],
    "指针文件未能写入磁盘，未改动系统设置": [
        "Could not write the pointer files to disk. System settings were not changed.",
        "指標檔案未能寫入磁碟，未變更系統設定",
        "ポインターファイルをディスクに書き込めませんでした。システム設定は変更されていません。",
        "포인터 파일을 디스크에 쓰지 못했습니다. 시스템 설정은 변경되지 않았습니다.",
    ],
    "无法保存指针恢复记录，未改动系统设置": [
        "Could not save the pointer restore record. System settings were not changed.",
        "無法儲存指標還原紀錄，未變更系統設定",
        "ポインターの復元記録を保存できませんでした。システム設定は変更されていません。",
        "포인터 복원 기록을 저장할 수 없습니다. 시스템 설정은 변경되지 않았습니다.",
    ],
    "指针恢复记录过大，未改动系统设置": [
        "The pointer restore record is too large. System settings were not changed.",
        "指標還原紀錄過大，未變更系統設定",
        "ポインターの復元記録が大きすぎます。システム設定は変更されていません。",
        "포인터 복원 기록이 너무 큽니다. 시스템 설정은 변경되지 않았습니다.",
    ],
    "无法找到Kavrion数据目录": [
        "Unable to locate the KAVRION data folder.",
        "無法找到Kavrion資料目錄",
        "KAVRIONのデータフォルダーが見つかりません。",
        "KAVRION 데이터 폴더를 찾을 수 없습니다.",
    ],
    "指针文件夹路径无效": [
        "The pointer folder path is invalid.",
        "指標資料夾路徑無效",
        "ポインターのフォルダーのパスが無効です",
        "포인터 폴더 경로가 올바르지 않습니다",
    ],
    "指针包清单损坏": [
        "The pointer pack list is damaged.",
        "指標包清單損毀",
        "ポインターパックの一覧が壊れています",
        "포인터 팩 목록이 손상되었습니다",
    ],
    "指针图集不完整": ["The pointer images are incomplete.", "指標圖集不完整", "ポインターの画像が不完全です", "포인터 이미지가 불완전합니다"],
    "指针图像编码失败": [
        "Could not encode the pointer images.",
        "指標影像編碼失敗",
        "ポインター画像をエンコードできませんでした",
        "포인터 이미지를 인코딩하지 못했습니다",
    ],
    "无法清理指针恢复记录": [
        "Could not clear the pointer restore record.",
        "無法清理指標還原紀錄",
        "ポインターの復元記録を削除できません",
        "포인터 복원 기록을 정리할 수 없습니다",
    ],
    "Windows 未能刷新鼠标指针": [
        "Windows could not refresh the mouse pointers.",
        "Windows 未能重新整理滑鼠指標",
        "Windows がマウスポインターを更新できませんでした",
        "Windows에서 마우스 포인터를 새로 고치지 못했습니다",
    ],
    "指针图集无法解码": [
        "The pointer images cannot be decoded.",
        "指標圖集無法解碼",
        "ポインターの画像をデコードできません",
        "포인터 이미지를 디코딩할 수 없습니다",
    ],
    "指针美化仅支持 Windows": [
        "Pointer skins are available on Windows only.",
        "指標美化僅支援 Windows",
        "ポインタースキンは Windows でのみ利用できます",
        "포인터 꾸미기는 Windows에서만 지원됩니다",
    ],
};
// clang-format on

registerMessages(cursorMessages);
