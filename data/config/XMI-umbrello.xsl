<?xml version="1.0" encoding="UTF-8"?>
<!--
  Diagrams kept as widget lists (<diagram><widgets/><messages/><associations/></diagram>, inside
  XMI.extension or, in the oldest form, directly inside XMI.content). Widgets that show a model element
  carry its id; states, lifelines, messages, notes and some relationships exist only here.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <!-- Edge type codes: relationships that become nodes, and their node types. -->
  <xsl:variable name="umbrelloEdgeNodes"
    select="'|500=Generalization|501=Association|502=Dependency|503=Association|504=Association|510=Association|511=Realization|512=Association|518=Association|'"/>
  <!-- Edge type codes drawn as plain connections: forward and backward connection types. -->
  <xsl:variable name="umbrelloEdgeLinks"
    select="'|505=Link=Link|509=Contains=Contained in|513=Anchor=Anchor|514=Transition target=Transition source|515=Transition target=Transition source|'"/>

  <xsl:template name="umbrello-diagram">
    <xsl:param name="diagram"/>
    <xsl:param name="kind"/>
    <xsl:for-each select="*[local-name()='widgets']/*">
      <xsl:variable name="element" select="key('id', @xmi.id)[1]"/>
      <xsl:variable name="viewKind">
        <xsl:call-template name="view-kind"><xsl:with-param name="element" select="$element"/></xsl:call-template>
      </xsl:variable>
      <xsl:choose>
        <xsl:when test="local-name() = 'objectwidget'">
          <xsl:call-template name="umbrello-lifeline">
            <xsl:with-param name="diagram" select="$diagram"/>
            <xsl:with-param name="kind" select="$kind"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:when test="$viewKind = 'node'">
          <xsl:variable name="first">
            <xsl:call-template name="view-in">
              <xsl:with-param name="diagram" select="$diagram"/>
              <xsl:with-param name="id" select="string(@xmi.id)"/>
            </xsl:call-template>
          </xsl:variable>
          <xsl:if test="$first = generate-id()">
            <xsl:call-template name="element-view">
              <xsl:with-param name="diagram" select="$diagram"/>
              <xsl:with-param name="element" select="$element"/>
              <xsl:with-param name="widget" select="."/>
            </xsl:call-template>
          </xsl:if>
        </xsl:when>
        <xsl:when test="not($element)">
          <xsl:call-template name="umbrello-widget-node">
            <xsl:with-param name="diagram" select="$diagram"/>
          </xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
    <xsl:for-each select="*[local-name()='associations']/*">
      <xsl:variable name="element" select="key('id', @xmi.id)[1]"/>
      <xsl:choose>
        <xsl:when test="$element">
          <xsl:variable name="first">
            <xsl:call-template name="view-in">
              <xsl:with-param name="diagram" select="$diagram"/>
              <xsl:with-param name="id" select="string(@xmi.id)"/>
            </xsl:call-template>
          </xsl:variable>
          <xsl:if test="$first = generate-id()">
            <xsl:call-template name="relationship-view">
              <xsl:with-param name="diagram" select="$diagram"/>
              <xsl:with-param name="element" select="$element"/>
            </xsl:call-template>
          </xsl:if>
        </xsl:when>
        <xsl:when test="contains($umbrelloEdgeNodes, concat('|', @type, '='))">
          <xsl:call-template name="umbrello-edge-node">
            <xsl:with-param name="diagram" select="$diagram"/>
          </xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- Id of the view a widget stands for. -->
  <xsl:template name="umbrello-view-id">
    <xsl:param name="diagram"/>
    <xsl:param name="widget"/>
    <xsl:for-each select="$widget[1]">
      <xsl:choose>
        <xsl:when test="local-name() = 'objectwidget'">
          <xsl:value-of select="concat($diagram, '/', @localid, substring(@xmi.id, 1, string-length(@xmi.id) * not(@localid)))"/>
        </xsl:when>
        <!-- a note anchored to a message points at the message's sending end -->
        <xsl:when test="local-name() = 'messagewidget'">
          <xsl:value-of select="concat($diagram, '/', @xmi.id, substring(@localid, 1, string-length(@localid) * not(@xmi.id)), '/sender')"/>
        </xsl:when>
        <xsl:when test="@xmi.id"><xsl:value-of select="concat($diagram, '/', @xmi.id)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="concat($diagram, '/', @localid)"/></xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>


  <!-- Widgets that show nothing of the model: states, notes, boxes, texts, fragments. -->
  <xsl:template name="umbrello-widget-node">
    <xsl:param name="diagram"/>
    <xsl:variable name="ln" select="translate(local-name(), $upperCase, $lowerCase)"/>
    <xsl:variable name="id"><xsl:call-template name="umbrello-view-id"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="widget" select="."/></xsl:call-template></xsl:variable>
    <xsl:variable name="type">
      <xsl:choose>
        <xsl:when test="$ln = 'statewidget'">
          <xsl:value-of select="substring-before(substring-after('|0=Pseudostate|1=SimpleState|2=FinalState|3=Fork|4=Join|5=Junction|6=Deep History|7=Shallow History|8=Choice|',
                                concat('|', @statetype, '=')), '|')"/>
        </xsl:when>
        <xsl:when test="$ln = 'activitywidget'">
          <xsl:value-of select="substring-before(substring-after('|0=Pseudostate|1=SimpleState|2=FinalState|3=Choice|4=SimpleState|5=FinalState|',
                                concat('|', @activitytype, '=')), '|')"/>
        </xsl:when>
        <xsl:when test="$ln = 'notewidget'">Note</xsl:when>
        <xsl:when test="$ln = 'boxwidget'">Box</xsl:when>
        <xsl:when test="$ln = 'floatingtext' or $ln = 'floatingtextwidget'">Text</xsl:when>
        <xsl:when test="$ln = 'combinedfragmentwidget'">Combined Fragment</xsl:when>
        <xsl:when test="$ln = 'preconditionwidget'">Precondition</xsl:when>
        <xsl:when test="$ln = 'forkjoinwidget'">Fork</xsl:when>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="bare" select="substring-before(concat($ln, 'widget'), 'widget')"/>
    <xsl:variable name="finalType">
      <xsl:choose>
        <xsl:when test="$type != ''"><xsl:value-of select="$type"/></xsl:when>
        <xsl:when test="$ln = 'statewidget' or $ln = 'activitywidget'">SimpleState</xsl:when>
        <xsl:otherwise>
          <xsl:value-of select="concat(translate(substring($bare, 1, 1), $lowerCase, $upperCase), substring($bare, 2))"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="text" select="(@statename | @activityname | @text | @combinedFragmentname | @preconditionname | @name)[1]"/>
    <xsl:variable name="x"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="."/><xsl:with-param name="axis" select="'x'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="y"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="."/><xsl:with-param name="axis" select="'y'"/></xsl:call-template></xsl:variable>
    <node id="{$id}" type="{$finalType}">
      <xsl:choose>
        <!-- pseudo states carry the tool's placeholder name "State"; the naming pass gives them a better one -->
        <xsl:when test="($ln = 'statewidget' and @statetype != '1' and @statename = 'State')">
          <xsl:if test="@statetype != '0' and @statetype != '2'">
            <xsl:attribute name="name"><xsl:value-of select="$finalType"/></xsl:attribute>
          </xsl:if>
        </xsl:when>
        <xsl:when test="$ln = 'notewidget' or $ln = 'floatingtext' or $ln = 'floatingtextwidget'">
          <xsl:call-template name="short-name"><xsl:with-param name="text" select="$text"/></xsl:call-template>
        </xsl:when>
        <xsl:when test="normalize-space($text) != ''">
          <xsl:attribute name="name"><xsl:value-of select="$text"/></xsl:attribute>
        </xsl:when>
        <!-- an unnamed frame or box is named by its kind and diagram, never left for the sequence
             passes to link to everything without a lifeline -->
        <xsl:when test="$type != '' and $ln != 'statewidget' and $ln != 'activitywidget'">
          <xsl:variable name="before" select="count(preceding-sibling::*[local-name() = local-name(current())]
                                              [normalize-space(@text | @combinedFragmentname | @preconditionname | @name) = ''])"/>
          <xsl:variable name="after" select="count(following-sibling::*[local-name() = local-name(current())]
                                             [normalize-space(@text | @combinedFragmentname | @preconditionname | @name) = ''])"/>
          <xsl:attribute name="name">
            <xsl:value-of select="concat(translate(substring($finalType, 1, 1), $lowerCase, $upperCase),
                                         translate(substring($finalType, 2), $upperCase, $lowerCase))"/>
            <xsl:if test="$before + $after &gt; 0"><xsl:value-of select="concat(' ', $before + 1)"/></xsl:if>
            <xsl:value-of select="concat(' of ', ancestor::diagram[1]/@name)"/>
          </xsl:attribute>
        </xsl:when>
      </xsl:choose>
      <xsl:if test="$ln = 'notewidget' and normalize-space(@text) != ''">
        <xsl:call-template name="note"><xsl:with-param name="text" select="@text"/></xsl:call-template>
      </xsl:if>
      <xsl:if test="normalize-space(@documentation) != ''">
        <xsl:call-template name="note"><xsl:with-param name="text" select="@documentation"/></xsl:call-template>
      </xsl:if>
      <xsl:for-each select=".//*[@text != '']">
        <attribute name="{@text}" type="Diagram text"/>
      </xsl:for-each>
      <xsl:call-template name="location">
        <xsl:with-param name="x" select="$x"/>
        <xsl:with-param name="y" select="$y"/>
      </xsl:call-template>
      <xsl:call-template name="umbrello-edges">
        <xsl:with-param name="diagram" select="$diagram"/>
        <xsl:with-param name="widget" select="."/>
      </xsl:call-template>
    </node>
  </xsl:template>

  <!-- ============================================================ lifelines and messages -->

  <xsl:template name="umbrello-lifeline-name">
    <xsl:param name="widget"/>
    <xsl:for-each select="$widget[1]">
      <xsl:variable name="className" select="string(key('id', @xmi.id)[1]/@name)"/>
      <xsl:choose>
        <xsl:when test="normalize-space(@instancename) != '' and $className != ''">
          <xsl:value-of select="concat(@instancename, ' : ', $className)"/>
        </xsl:when>
        <xsl:when test="normalize-space(@instancename) != ''"><xsl:value-of select="@instancename"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$className"/></xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="umbrello-lifeline">
    <xsl:param name="diagram"/>
    <xsl:param name="kind"/>
    <xsl:variable name="id"><xsl:call-template name="umbrello-view-id"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="widget" select="."/></xsl:call-template></xsl:variable>
    <xsl:variable name="name"><xsl:call-template name="umbrello-lifeline-name"><xsl:with-param name="widget" select="."/></xsl:call-template></xsl:variable>
    <xsl:variable name="x"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="."/><xsl:with-param name="axis" select="'x'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="y"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="."/><xsl:with-param name="axis" select="'y'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="mine" select="@localid | @xmi.id"/>
    <xsl:variable name="messages" select="key('umbrello', $mine)[parent::messages][ancestor::diagram[1]/@xmi.id = $diagram]"/>
    <xsl:variable name="sent" select="$messages[@widgetaid = $mine]"/>
    <xsl:variable name="received" select="$messages[@widgetbid = $mine]"/>
    <node id="{$id}" type="Object">
      <xsl:if test="$name != ''"><xsl:attribute name="name"><xsl:value-of select="$name"/></xsl:attribute></xsl:if>
      <xsl:call-template name="location">
        <xsl:with-param name="x" select="$x"/>
        <xsl:with-param name="y" select="$y"/>
      </xsl:call-template>
      <xsl:call-template name="umbrello-edges">
        <xsl:with-param name="diagram" select="$diagram"/>
        <xsl:with-param name="widget" select="."/>
      </xsl:call-template>
      <xsl:for-each select="$sent[not(@sequencemessagetype = '1004')]">
        <xsl:call-template name="umbrello-message-end">
          <xsl:with-param name="diagram" select="$diagram"/>
          <xsl:with-param name="kind" select="$kind"/>
          <xsl:with-param name="lifeline" select="$name"/>
          <xsl:with-param name="x" select="$x"/>
          <xsl:with-param name="y" select="$y"/>
          <xsl:with-param name="sender" select="true()"/>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:for-each select="$received[not(@sequencemessagetype = '1003')]">
        <xsl:call-template name="umbrello-message-end">
          <xsl:with-param name="diagram" select="$diagram"/>
          <xsl:with-param name="kind" select="$kind"/>
          <xsl:with-param name="lifeline" select="$name"/>
          <xsl:with-param name="x" select="$x"/>
          <xsl:with-param name="y" select="$y"/>
          <xsl:with-param name="sender" select="false()"/>
        </xsl:call-template>
      </xsl:for-each>
      <!-- a sequence diagram links its lifelines to their messages at load; other diagrams do it here -->
      <xsl:if test="$kind != 'Sequence Diagram'">
        <xsl:for-each select="$sent[not(@sequencemessagetype = '1004')]">
          <connection href="{concat($diagram, '/', @xmi.id, substring(@localid, 1, string-length(@localid) * not(@xmi.id)), '/sender')}" relationship="Message sender"/>
        </xsl:for-each>
        <xsl:for-each select="$received[not(@sequencemessagetype = '1003')]">
          <connection href="{concat($diagram, '/', @xmi.id, substring(@localid, 1, string-length(@localid) * not(@xmi.id)), '/recipient')}" relationship="Message recipient"/>
        </xsl:for-each>
      </xsl:if>
    </node>
  </xsl:template>

  <!-- One end of a message widget, as a child of its lifeline. -->
  <xsl:template name="umbrello-message-end">
    <xsl:param name="diagram"/>
    <xsl:param name="kind"/>
    <xsl:param name="lifeline"/>
    <xsl:param name="x"/>
    <xsl:param name="y"/>
    <xsl:param name="sender"/>
    <xsl:variable name="messageId" select="concat($diagram, '/', @xmi.id, substring(@localid, 1, string-length(@localid) * not(@xmi.id)))"/>
    <xsl:variable name="time">
      <xsl:choose>
        <xsl:when test="$kind = 'Sequence Diagram' or string(number(@seqnum)) = 'NaN'">
          <xsl:variable name="messageY" select="number(@y)"/>
          <xsl:choose>
            <xsl:when test="string($messageY) = 'NaN'"><xsl:value-of select="count(preceding-sibling::*) + 1"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="1 + count(../*[number(@y) &lt; $messageY])"/></xsl:otherwise>
          </xsl:choose>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="number(@seqnum)"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="operation" select="key('id', @operation)[1]"/>
    <xsl:variable name="label" select="normalize-space(($operation/@name | @operation | @text)[1])"/>
    <xsl:variable name="oneEnded" select="@sequencemessagetype = '1003' or @sequencemessagetype = '1004'"/>
    <node id="{$messageId}/{substring('senderrecipient', 1 + 6 * not($sender), 6 + 3 * not($sender))}"
          name="{concat($lifeline, ' at time ', $time)}">
      <xsl:attribute name="type">
        <xsl:choose>
          <xsl:when test="$sender">Message sender</xsl:when>
          <xsl:otherwise>Message recipient</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:call-template name="message-text"><xsl:with-param name="label" select="$label"/></xsl:call-template>
      <xsl:choose>
        <xsl:when test="$kind = 'Sequence Diagram'">
          <xsl:call-template name="location"><xsl:with-param name="x" select="$x"/><xsl:with-param name="y" select="@y"/></xsl:call-template>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="location"><xsl:with-param name="x" select="$x"/><xsl:with-param name="y" select="$y"/></xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:if test="not($oneEnded)">
        <xsl:choose>
          <xsl:when test="$sender">
            <connection href="{$messageId}/recipient" relationship="{normalize-space(concat('Sends ', $label, ' to'))}"/>
          </xsl:when>
          <xsl:otherwise>
            <connection href="{$messageId}/sender" relationship="{normalize-space(concat('Receives ', $label, ' from'))}"/>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:if>
    </node>
  </xsl:template>

  <!-- ============================================================ edges without a model element -->

  <xsl:template name="umbrello-edge-id">
    <xsl:param name="diagram"/>
    <xsl:value-of select="concat($diagram, '/edge', count(preceding-sibling::*) + 1)"/>
  </xsl:template>

  <xsl:template name="umbrello-edge-text">
    <xsl:param name="role"/>
    <xsl:value-of select="normalize-space((*[local-name()='floatingtext' or local-name()='FloatingTextWidget'][@role = $role]/@text)[1])"/>
  </xsl:template>

  <!-- A relationship drawn without a model element becomes a relationship node of the diagram. -->
  <xsl:template name="umbrello-edge-node">
    <xsl:param name="diagram"/>
    <xsl:variable name="id"><xsl:call-template name="umbrello-edge-id"><xsl:with-param name="diagram" select="$diagram"/></xsl:call-template></xsl:variable>
    <xsl:variable name="type" select="substring-before(substring-after($umbrelloEdgeNodes, concat('|', @type, '=')), '|')"/>
    <xsl:variable name="a" select="key('umbrello', @widgetaid)[parent::widgets or parent::messages][@localid = current()/@widgetaid or @xmi.id = current()/@widgetaid][ancestor::diagram[1]/@xmi.id = $diagram][1]"/>
    <xsl:variable name="b" select="key('umbrello', @widgetbid)[parent::widgets or parent::messages][@localid = current()/@widgetbid or @xmi.id = current()/@widgetbid][ancestor::diagram[1]/@xmi.id = $diagram][1]"/>
    <xsl:variable name="aId"><xsl:call-template name="umbrello-view-id"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="widget" select="$a"/></xsl:call-template></xsl:variable>
    <xsl:variable name="bId"><xsl:call-template name="umbrello-view-id"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="widget" select="$b"/></xsl:call-template></xsl:variable>
    <xsl:variable name="name"><xsl:call-template name="umbrello-edge-text"><xsl:with-param name="role" select="'703'"/></xsl:call-template></xsl:variable>
    <node id="{$id}" type="{$type}" relationshipNode="true">
      <xsl:if test="$name != ''"><xsl:attribute name="name"><xsl:value-of select="$name"/></xsl:attribute></xsl:if>
      <xsl:if test="normalize-space(@documentation) != ''">
        <xsl:call-template name="note"><xsl:with-param name="text" select="@documentation"/></xsl:call-template>
      </xsl:if>
      <xsl:choose>
        <xsl:when test="$type = 'Association'">
          <xsl:variable name="multiplicityA"><xsl:call-template name="umbrello-edge-text"><xsl:with-param name="role" select="'701'"/></xsl:call-template></xsl:variable>
          <xsl:variable name="multiplicityB"><xsl:call-template name="umbrello-edge-text"><xsl:with-param name="role" select="'702'"/></xsl:call-template></xsl:variable>
          <connectionEnd id="{$id}/a" href="{$aId}" navigable="{substring('TrueFalse', 1 + 4 * (@type = '512'), 4 + (@type = '512'))}">
            <xsl:if test="$multiplicityA != ''"><xsl:attribute name="multiplicity"><xsl:value-of select="$multiplicityA"/></xsl:attribute></xsl:if>
            <xsl:attribute name="aggregation">
              <xsl:choose>
                <xsl:when test="@type = '501'">aggregate</xsl:when>
                <xsl:when test="@type = '510'">composite</xsl:when>
                <xsl:otherwise>none</xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
            <xsl:attribute name="direction">
              <xsl:choose>
                <xsl:when test="@type = '512'">from</xsl:when>
                <xsl:otherwise>both</xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
          </connectionEnd>
          <connectionEnd id="{$id}/b" href="{$bId}" navigable="True" aggregation="none">
            <xsl:if test="$multiplicityB != ''"><xsl:attribute name="multiplicity"><xsl:value-of select="$multiplicityB"/></xsl:attribute></xsl:if>
            <xsl:attribute name="direction">
              <xsl:choose>
                <xsl:when test="@type = '512'">to</xsl:when>
                <xsl:otherwise>both</xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
          </connectionEnd>
        </xsl:when>
        <xsl:when test="$type = 'Generalization'">
          <connection href="{$bId}" relationship="Generalization of"/>
          <connection href="{$aId}" relationship="Specialized by"/>
        </xsl:when>
        <xsl:otherwise>
          <connection href="{$aId}" relationship="Client"/>
          <connection href="{$bId}" relationship="Supplier"/>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:variable name="ax"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="$a"/><xsl:with-param name="axis" select="'x'"/></xsl:call-template></xsl:variable>
      <xsl:variable name="ay"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="$a"/><xsl:with-param name="axis" select="'y'"/></xsl:call-template></xsl:variable>
      <xsl:variable name="bx"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="$b"/><xsl:with-param name="axis" select="'x'"/></xsl:call-template></xsl:variable>
      <xsl:variable name="by"><xsl:call-template name="view-centre"><xsl:with-param name="view" select="$b"/><xsl:with-param name="axis" select="'y'"/></xsl:call-template></xsl:variable>
      <xsl:call-template name="location">
        <xsl:with-param name="x" select="(number($ax) + number($bx)) div 2"/>
        <xsl:with-param name="y" select="(number($ay) + number($by)) div 2"/>
      </xsl:call-template>
    </node>
  </xsl:template>

  <!-- Connections of a widget's view for the edges without a model element that end at it. -->
  <xsl:template name="umbrello-edges">
    <xsl:param name="diagram"/>
    <xsl:param name="widget"/>
    <xsl:variable name="w" select="$widget[1]"/>
    <xsl:variable name="mine" select="$w/@localid | $w/@xmi.id"/>
    <xsl:for-each select="key('umbrello', $mine)[parent::associations][@widgetaid = $mine or @widgetbid = $mine]
                          [ancestor::diagram[1]/@xmi.id = $diagram]">
      <xsl:if test="not(@xmi.id and key('id', @xmi.id))">
        <xsl:variable name="edgeId"><xsl:call-template name="umbrello-edge-id"><xsl:with-param name="diagram" select="$diagram"/></xsl:call-template></xsl:variable>
        <xsl:variable name="atA" select="@widgetaid = $mine"/>
        <xsl:variable name="atB" select="@widgetbid = $mine"/>
        <xsl:variable name="aId"><xsl:call-template name="umbrello-view-id"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="widget" select="key('umbrello', @widgetaid)[parent::widgets or parent::messages][@localid = current()/@widgetaid or @xmi.id = current()/@widgetaid][ancestor::diagram[1]/@xmi.id = $diagram]"/></xsl:call-template></xsl:variable>
        <xsl:variable name="bId"><xsl:call-template name="umbrello-view-id"><xsl:with-param name="diagram" select="$diagram"/><xsl:with-param name="widget" select="key('umbrello', @widgetbid)[parent::widgets or parent::messages][@localid = current()/@widgetbid or @xmi.id = current()/@widgetbid][ancestor::diagram[1]/@xmi.id = $diagram]"/></xsl:call-template></xsl:variable>
        <xsl:variable name="nodeType" select="substring-before(substring-after($umbrelloEdgeNodes, concat('|', @type, '=')), '|')"/>
        <xsl:variable name="link" select="substring-before(substring-after($umbrelloEdgeLinks, concat('|', @type, '=')), '|')"/>
        <xsl:choose>
          <xsl:when test="$nodeType = 'Association'">
            <xsl:if test="$atA">
              <connection href="{$edgeId}/a" relationship="Association"><direct href="{$bId}" relationship="Association"/></connection>
            </xsl:if>
            <xsl:if test="$atB">
              <connection href="{$edgeId}/b" relationship="Association"><direct href="{$aId}" relationship="Association"/></connection>
            </xsl:if>
          </xsl:when>
          <xsl:when test="$nodeType = 'Generalization'">
            <xsl:if test="$atA">
              <connection href="{$edgeId}" relationship="Generalization"><direct href="{$bId}" relationship="Generalization"/></connection>
            </xsl:if>
            <xsl:if test="$atB">
              <connection href="{$edgeId}" relationship="Specialization"><direct href="{$aId}" relationship="Specialization"/></connection>
            </xsl:if>
          </xsl:when>
          <xsl:when test="$nodeType != ''">
            <xsl:variable name="reverse"><xsl:call-template name="reverse-type"><xsl:with-param name="type" select="$nodeType"/></xsl:call-template></xsl:variable>
            <xsl:if test="$atA">
              <connection href="{$edgeId}" relationship="Client of"><direct href="{$bId}" relationship="{$nodeType}"/></connection>
            </xsl:if>
            <xsl:if test="$atB">
              <connection href="{$edgeId}" relationship="Supplier of"><direct href="{$aId}" relationship="{$reverse}"/></connection>
            </xsl:if>
          </xsl:when>
          <xsl:otherwise>
            <xsl:variable name="forward">
              <xsl:choose>
                <xsl:when test="$link != ''"><xsl:value-of select="substring-before($link, '=')"/></xsl:when>
                <xsl:otherwise>Connection</xsl:otherwise>
              </xsl:choose>
            </xsl:variable>
            <xsl:variable name="backward">
              <xsl:choose>
                <xsl:when test="$link != ''"><xsl:value-of select="substring-after($link, '=')"/></xsl:when>
                <xsl:otherwise>Connection</xsl:otherwise>
              </xsl:choose>
            </xsl:variable>
            <xsl:if test="$atA"><connection href="{$bId}" relationship="{$forward}"/></xsl:if>
            <xsl:if test="$atB"><connection href="{$aId}" relationship="{$backward}"/></xsl:if>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

</xsl:stylesheet>
